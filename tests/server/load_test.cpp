#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/system/os/build_info.h"
#include "server/backend_process.h"
#include "support/shell_command.h"

namespace brambleton {
namespace {

class Load : public BackendTest {};

// A short run of the load of tools/server_drive; the one of many users is in docs/performance.md.
TEST_P(Load, UsersKeepTheirLobbiesAndListLevelsWithoutAnError) {
    BackendProcess backend(GetParam(), {"--sign-ins-per-second", "0"});
    const std::string drive = (BuildInfo::BuildFolder() / "brambleton-server-drive").string();
    const std::string command = drive + " --port " + std::to_string(backend.Port()) +
                                " load --users 60 --seconds 3 --heartbeat-seconds 0.5 --list-seconds 1 2>&1";
    std::string output;
    EXPECT_EQ(RunShellCommand(command, output), 0) << output;
    EXPECT_NE(output.find("heartbeat: 360 requests"), std::string::npos) << output;
    EXPECT_NE(output.find("level list: 180 requests"), std::string::npos) << output;
    EXPECT_NE(output.find("\n0 error answers"), std::string::npos) << output;
}

// A set-up that the server refuses ends the run, saying what it refused, and does not stop the driver on the answer.
TEST(LoadSetUp, ARefusedUploadIsNamedAndEndsTheRun) {
    BackendProcess backend(Store::SQLite, {"--max-upload-bytes", "4"});
    const std::string drive = (BuildInfo::BuildFolder() / "brambleton-server-drive").string();
    std::string output;
    const int status = RunShellCommand(
        drive + " --port " + std::to_string(backend.Port()) + " load --users 2 --seconds 1 2>&1", output);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "it ended with " << status << ": " << output;
    EXPECT_NE(output.find("Could not store a level: 413"), std::string::npos) << output;
}

/// Whether a socket's connection was taken by the other side's kernel within the time.
bool Connected(int handle, int milliseconds) {
    pollfd wait{handle, POLLOUT, 0};
    if (poll(&wait, 1, milliseconds) != 1) return false;
    int fault = 0;
    socklen_t size = sizeof fault;
    getsockopt(handle, SOL_SOCKET, SO_ERROR, &fault, &size);
    return fault == 0;
}

// Players whose requests arrive together while every thread of the server is busy wait in its queue of
// connections; those that find it full wait a second before they try again, and then three.
TEST_P(Load, ConnectionsThatArriveTogetherWaitForTheServer) {
    BackendProcess backend(GetParam());
    backend.Freeze();
    constexpr int Together = 100;
    std::vector<int> handles;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(backend.Port()));
    inet_pton(AF_INET, backend.Host().c_str(), &address.sin_addr);
    for (int i = 0; i < Together; ++i) {
        const int handle = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ASSERT_GE(handle, 0);
        handles.push_back(handle);
        connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    int waiting = 0;
    for (int handle : handles) waiting += Connected(handle, 500);
    backend.Thaw();
    for (int handle : handles) close(handle);
    EXPECT_EQ(waiting, Together);
    EXPECT_EQ(backend.Client().Get("/health")->status, 200);
}

INSTANTIATE_BACKEND_TEST_SUITE(Load);

}  // namespace
}  // namespace brambleton
