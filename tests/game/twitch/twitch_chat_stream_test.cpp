/*
 * Checks the chat stream alone over loopback sockets: that a stop ends its reader, that writing
 * does not wait for a slow server, and that the store of unread lines is bounded. The reader works
 * in the background after start, so the tests poll for its effects with a time limit. One kind of
 * peer is a bare listener that never answers, the other an IRC server with a second user who
 * produces the traffic.
 */
#include "game/twitch/chat/twitch_chat_stream.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/irc_server.h"

namespace brambleton {
namespace {

using namespace TwitchChatterBRT;
using namespace std::chrono_literals;

// Looks at the condition before the clock, so one that already holds returns at once, and then
// again about every 10 ms. The steady clock keeps the limit right if the system time is changed.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds time = 5000ms) {
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

TEST(TwitchChatStream, AStopEndsAReaderThatIsStillConnecting) {
    LoopbackListener silent;  // Takes connections and says nothing, as a server that hangs.
    for (const bool tls : {true, false}) {
        SCOPED_TRACE(tls ? "in the TLS handshake" : "reading");
        TwitchChatStream stream;
        // The system completes the connection without an accept. With TLS the reader then waits
        // for an answer to its handshake, without it for a first line.
        stream.start("127.0.0.1", silent.Port(), {tls, ""});
        // Gives the reader time to get into that wait; an earlier stop would test something else.
        std::this_thread::sleep_for(200ms);
        EXPECT_EQ(TwitchChatStream::RunningReaders(), 1);
        stream.stop();
        // The count has to be back at zero before the next round, which expects exactly one reader
        // again.
        EXPECT_TRUE(WaitFor([] { return TwitchChatStream::RunningReaders() == 0; }, 1000ms));
        EXPECT_FALSE(stream.is_connected());
    }
}

TEST(TwitchChatStream, WritingToAServerThatDoesNotReadNeverWaitsAndWhatWasTakenArrivesLater) {
    LoopbackListener silent;
    TwitchChatStream stream;
    stream.start("127.0.0.1", silent.Port(), {false, ""});
    ASSERT_TRUE(WaitFor([&] { return stream.is_connected(); }));
    const int peer = accept(silent.Handle(), nullptr, nullptr);
    ASSERT_GE(peer, 0);

    // Far more than the socket's buffers hold, so that a writer that waits for room would wait.
    std::string expected;
    int refused = 0;
    auto longest = std::chrono::steady_clock::duration::zero();
    for (int batch = 0; batch < 3000; ++batch) {
        std::vector<std::string> lines;
        // A line is 1028 characters and its LF, a batch of ten 10290 bytes, and all 3000 batches
        // together about 31 MB.
        for (int i = 0; i < 10; ++i)
            lines.push_back(fmt::format("PRIVMSG #streamer :{:06}-{} {:x>1000}", batch, i, ""));
        const auto before = std::chrono::steady_clock::now();
        const bool taken = stream.submit_messages(lines);
        longest = std::max(longest, std::chrono::steady_clock::now() - before);
        if (!taken) ++refused;
        // A batch is taken whole or not at all, so a refused one adds nothing to what must arrive.
        for (const std::string& line : lines) expected += taken ? line + "\n" : "";
    }
    EXPECT_LT(longest, 1000ms) << "A writer that waited for room would wait up to its time-out";
    EXPECT_GT(refused, 0) << "A server that takes nothing is sent no more than a little";
    EXPECT_TRUE(stream.is_connected());

    std::string received;
    ASSERT_TRUE(WaitFor([&] {
        char chunk[65536];
        // Reads until the socket is empty and leaves the rest to the next poll, which gives the
        // stream time to send on what it still holds. The received text grows over all the polls.
        for (ssize_t got; (got = recv(peer, chunk, sizeof chunk, MSG_DONTWAIT)) > 0;) received.append(chunk, got);
        return received.size() >= expected.size();
    }));
    // Compared as a bool because EXPECT_EQ would print both texts on a failure, and they can be
    // very long.
    EXPECT_TRUE(received == expected) << "Every batch that was taken arrives whole and in order";
    close(peer);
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
        // Reply 366 ends the list of names, the last thing a server sends for a join.
        return !lines.empty() && lines.back().find(" 366 ") != std::string::npos;
    }));
    EXPECT_EQ(lines.front(), "[TwitchChatter] Connecting to 127.0.0.1...");

    IrcViewer viewer(server, "viewer1");
    viewer.Join("streamer");
    // The viewer's own JOIN is fetched first, so that the flood starts with no line unread.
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
    // Fetching the lines made room, so new ones are taken again.
    viewer.Say("streamer", "after");
    ASSERT_TRUE(WaitFor([&] {
        const std::vector<std::string> later = stream.new_lines();
        return !later.empty() && later.back().ends_with(" :after");
    }));

    server.Stop();
    ASSERT_TRUE(WaitFor([&] { return stream.has_ended(); }));
    const std::vector<std::string> last = stream.new_lines();
    ASSERT_GE(last.size(), 2u);
    EXPECT_EQ(last[last.size() - 2], "[TwitchChatter] Stream has ended at 127.0.0.1.");
    EXPECT_EQ(last.back(), "[TwitchChatter] Closing connection for 127.0.0.1...");
    EXPECT_FALSE(stream.is_connected());
}

}  // namespace
}  // namespace brambleton
