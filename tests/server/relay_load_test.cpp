#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>

#include "engine/system/os/build_info.h"
#include "support/shell_command.h"
#include "support/temporary_folder.h"

namespace brambleton {
namespace {

// A short run of the relay load of docs/performance.md, through a relay that takes six seconds to start, as one may on
// a loaded machine: the load waits for the relay to say where it listens rather than guessing when it is up.
TEST(RelayLoad, PlaysARoomThroughARelayThatIsSlowToStart) {
    TemporaryFolder folder;
    const std::filesystem::path slowServer = folder.Path() / "slow-server";
    std::ofstream(slowServer) << "#!/bin/sh\nsleep 6\nexec '"
                              << (BuildInfo::BuildFolder() / "brambleton-server").string() << "' \"$@\"\n";
    std::filesystem::permissions(slowServer, std::filesystem::perms::owner_all);
    const std::string load = (BuildInfo::BuildFolder() / "brambleton-relay-load").string();
    std::string output;
    const int status =
        RunShellCommand(load + " --rooms 1 --seconds 1 --server '" + slowServer.string() + "' 2>&1", output);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "it ended with " << status << ": " << output;
    EXPECT_NE(output.find("rooms 1 (4 peers), 1 s"), std::string::npos) << output;
    EXPECT_NE(output.find("forwarded"), std::string::npos) << output;
}

}  // namespace
}  // namespace brambleton
