#include "game/twitch/chat/twitch_chat_stream.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/irc_server.h"

namespace brambleton {
namespace {

using namespace TwitchChatterBRT;
using namespace std::chrono_literals;

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds time = 5000ms) {
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

/// Takes connections and says nothing, as a server that hangs.
class SilentListener {
public:
    SilentListener() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(handle, 4);
        getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~SilentListener() { close(handle); }

    int handle = socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
};

TEST(TwitchChatStream, AStopEndsAReaderThatIsStillConnecting) {
    SilentListener silent;
    for (const bool tls : {true, false}) {
        SCOPED_TRACE(tls ? "in the TLS handshake" : "reading");
        TwitchChatStream stream;
        stream.start("127.0.0.1", silent.port, {tls, ""});
        std::this_thread::sleep_for(200ms);
        EXPECT_EQ(TwitchChatStream::RunningReaders(), 1);
        stream.stop();
        EXPECT_TRUE(WaitFor([] { return TwitchChatStream::RunningReaders() == 0; }, 1000ms));
        EXPECT_FALSE(stream.is_connected());
    }
}

TEST(TwitchChatStream, WithNinetyNineLinesUnreadTheReaderDropsTheNextAndKeepsTheRest) {
    IrcServer server;
    TwitchChatStream stream;
    stream.start("127.0.0.1", server.Port(), {false, ""});
    ASSERT_TRUE(WaitFor([&] { return stream.is_connected(); }));
    ASSERT_TRUE(stream.submit_messages({"NICK reader", "USER reader 0 * :reader", "JOIN #streamer"}));
    std::vector<std::string> lines;
    ASSERT_TRUE(WaitFor([&] {
        for (std::string& line : stream.new_lines()) lines.push_back(std::move(line));
        return !lines.empty() && lines.back().find(" 366 ") != std::string::npos;
    }));
    EXPECT_EQ(lines.front(), "[TwitchChatter] Connecting to 127.0.0.1...");

    IrcViewer viewer(server, "viewer1");
    viewer.Join("streamer");
    ASSERT_TRUE(WaitFor([&] {
        const std::vector<std::string> arrival = stream.new_lines();
        return !arrival.empty() && arrival.back().find("JOIN") != std::string::npos;
    }));
    for (int i = 0; i < 150; ++i) viewer.Say("streamer", std::to_string(i));
    viewer.Names("streamer");  // Once it answers, every line has been passed on.
    std::this_thread::sleep_for(300ms);

    const std::vector<std::string> flood = stream.new_lines();
    ASSERT_EQ(flood.size(), 99u);
    for (int i = 0; i < 99; ++i) EXPECT_TRUE(flood[i].ends_with(" :" + std::to_string(i))) << flood[i];
    viewer.Say("streamer", "after");
    ASSERT_TRUE(WaitFor([&] {
        const std::vector<std::string> later = stream.new_lines();
        return !later.empty() && later.back().ends_with(" :after");
    }));
}

}  // namespace
}  // namespace brambleton
