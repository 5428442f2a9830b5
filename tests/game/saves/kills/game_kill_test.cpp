#include <gmock/gmock.h>

#include <cstdio>
#include <string>

#include "engine/system/os/build_info.h"
#include "support/temporary_folder.h"

namespace brambleton {
namespace {

// A short run of tools/kill_check; docs/kills.md gives the command for the long one.
TEST(GameKills, EveryRestartFindsTheLastWholeWriteOfEachFile) {
    TemporaryFolder folder;
    const std::string command = (BuildInfo::BuildFolder() / "brambleton-kill-check").string() +
                                " game --kills 40 --seed 3 --folder " + (folder.Path() / "run").string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    EXPECT_EQ(pclose(pipe), 0) << output;
    EXPECT_NE(output.find("40 kills, 0 faults"), std::string::npos) << output;
    // Each of the four files is damaged in turn and must come back from its backup.
    EXPECT_THAT(output, testing::ContainsRegex("profile [1-9][0-9]* preferences [1-9][0-9]* preset [1-9][0-9]* "
                                               "snapshot [1-9][0-9]*"));
}

}  // namespace
}  // namespace brambleton
