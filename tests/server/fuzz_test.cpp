#include <gtest/gtest.h>

#include "engine/system/build_info.h"
#include "server/backend_process.h"
#include "support/shell_command.h"

namespace brambleton {
namespace {

class Fuzz : public BackendTest {};

// A short run of the fuzzer of tools/server_drive; the long one, under ASan, is in docs/performance.md.
TEST_P(Fuzz, MutatedRequestsChangeNoOtherUsersData) {
    BackendProcess backend(GetParam(), {"--lobby-expiry", "100000"});
    std::string output;
    const std::string drive = (BuildInfo::BuildFolder() / "brambleton-server-drive").string();
    const std::string command =
        drive + " --port " + std::to_string(backend.Port()) + " fuzz --count 2000 --seed 7 2>&1";
    EXPECT_EQ(RunShellCommand(command, output), 0) << output;
    EXPECT_NE(output.find("the victim's data did not change"), std::string::npos) << output;
}

INSTANTIATE_BACKEND_TEST_SUITE(Fuzz);

}  // namespace
}  // namespace brambleton
