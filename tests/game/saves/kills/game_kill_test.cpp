#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/system/build_info.h"
#include "support/temporary_folder.h"

namespace brambleton {
namespace {

// A short run of tools/kill_check; docs/kills.md gives the command for the long one.
TEST(GameKills, EveryRestartFindsTheLastWholeWriteOfEachFile) {
    TemporaryFolder folder;
    const std::string command = (BuildInfo::BuildFolder() / "brambleton-kill-check").string() +
                                " game --kills 20 --seed 3 --folder " + (folder.Path() / "run").string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    EXPECT_EQ(pclose(pipe), 0) << output;
    EXPECT_NE(output.find("20 kills, 0 faults"), std::string::npos) << output;
}

}  // namespace
}  // namespace brambleton
