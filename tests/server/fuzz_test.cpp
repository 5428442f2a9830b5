#include <gtest/gtest.h>
#include <sys/wait.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/system/os/build_info.h"
#include "server/backend_process.h"
#include "support/shell_command.h"

namespace brambleton {
namespace {

class Fuzz : public BackendTest {};

/// What a failed run needs of the server's log: every error, then its end. Its refusals alone run to thousands of
/// lines.
std::string ErrorsAndTail(const std::string& log) {
    constexpr size_t TailLines = 40;
    std::vector<std::string> lines;
    std::string errors;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.find("[error]") != std::string::npos || line.find("[critical]") != std::string::npos)
            errors += line + "\n";
        lines.push_back(std::move(line));
    }
    std::string tail;
    for (size_t i = lines.size() > TailLines ? lines.size() - TailLines : 0; i < lines.size(); ++i)
        tail += lines[i] + "\n";
    return errors + "...\n" + tail;
}

/// The command that drives the back end with this many mutated requests.
std::string Drive(const BackendProcess& backend, int count) {
    const std::string drive = (BuildInfo::BuildFolder() / "brambleton-server-drive").string();
    return drive + " --port " + std::to_string(backend.Port()) + " fuzz --count " + std::to_string(count) +
           " --seed 7 2>&1";
}

// A short run of the fuzzer of tools/server_drive; the long one, under ASan, is in docs/performance.md.
TEST_P(Fuzz, MutatedRequestsChangeNoOtherUsersData) {
    BackendProcess backend(GetParam(), {"--lobby-expiry", "100000"});
    std::string output;
    const int status = RunShellCommand(Drive(backend, 2000), output);
    EXPECT_TRUE(backend.Running()) << "The back end stopped";
    EXPECT_EQ(status, 0) << output << "\nThe server's errors and last lines:\n" << ErrorsAndTail(backend.ServerLog());
    EXPECT_NE(output.find("the victim's data did not change"), std::string::npos) << output;
}

// A run whose set-up the server refuses proves nothing: it ends there, naming the request and the server's answer.
TEST(FuzzSetUp, ARefusedRequestIsNamedWithTheAnswer) {
    const struct {
        std::vector<std::string> options;
        std::string named;
    } cases[] = {
        {{"--max-upload-bytes", "4"}, "Storing Victim's level gave status 413"},
        // The victim's upload, level and lobby use up the burst, which comes back only after hours.
        {{"--requests-per-second", "0.0001", "--request-burst", "3"}, "setLobbyData gave status 429"},
    };
    for (const auto& [options, named] : cases) {
        BackendProcess backend(Store::SQLite, options);
        std::string output;
        const int status = RunShellCommand(Drive(backend, 10), output);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "it ended with " << status << ": " << output;
        EXPECT_NE(output.find("Could not set up the victim's data: " + named), std::string::npos) << output;
    }
}

INSTANTIATE_BACKEND_TEST_SUITE(Fuzz);

}  // namespace
}  // namespace brambleton
