/*
 * Tests the chat client against real IRC servers: login, joining, pings, reconnecting, TLS,
 * refused lines, floods and the debug loggers. Most tests set the server up first, make a client
 * with the ear already listening, run frames until it is logged in, and then compare what the ear
 * heard with what a viewer on the server sees. The client's work advances while frames run, so
 * conditions are waited for rather than read at once. One test at the level of the server helper
 * checks that a restart cannot mistake a foreign listener for its own.
 */
#include "game/twitch/chat/twitch_chat_client.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "engine/net/transport/loopback.h"
#include "engine/system/files/preferences.h"
#include "game/twitch/chat/twitch_chat_server_connection.h"
#include "game/twitch/chat/twitch_chat_stream.h"
#include "game/twitch/chat_ear.h"
#include "server/backend_process.h"
#include "support/engine_test.h"
#include "support/expected_log.h"
#include "support/irc_server.h"

namespace brambleton {
namespace {

using namespace TwitchChatterBRT;
using State = TwitchChatServerConnection::ConnectionState;

constexpr const char* guest = TwitchChatServerConnection::C_ANONYMOUS_USER_NAME;

class TwitchChatClientTest : public EngineTest {
protected:
    TwitchChatClient& MakeClient(const std::string& user = "", const std::string& token = "") {
        const Ref<Object> chatter = Spawn("<object name='Chatter'><TwitchChatClient/></object>");
        TwitchChatClient& client = *chatter->Find<TwitchChatClient>();
        client.SetUserName(user);
        client.SetOAuthPassword(token);
        // The ear listens before any frame runs for the new client, so it also hears the
        // "Connected to" line of the first connection.
        ear.ListenTo(client);
        return client;
    }

    /// A guest who joins the channel "streamer" of the server, where a viewer of the test's own sits already.
    TwitchChatClient& GuestBesideViewer(IrcServer& server, const std::string& nick = "viewer1") {
        server.UseForChat();
        TwitchChatClient& client = MakeClient();
        client.JoinChannel("streamer");
        viewer.emplace(server, nick);
        viewer->Join("streamer");
        return client;
    }

    /// Runs frames until the client is logged in, then one more, which sends what waited for that.
    [[nodiscard]] static bool Connect(TwitchChatClient& client) {
        if (!WaitForBackground([&] { return client.isConnected(); })) return false;
        RunFrames(2);
        return true;
    }

    // The argument is not read: the state comes from the one connection that the internal
    // singleton holds. Without a connection the answer is INVALID.
    static State StateOf(const TwitchChatClient&) {
        const TwitchChatServerConnection* connection = TwitchChatClientInternal::singleton().connection();
        return connection ? connection->state() : State::INVALID;
    }

    static bool Lists(IrcViewer& someone, const std::string& channel, const std::string& nick) {
        const std::vector<std::string> names = someone.Names(channel);
        return std::ranges::find(names, nick) != names.end();
    }

    ChatEar ear;
    std::optional<IrcViewer> viewer;
};

TEST_F(TwitchChatClientTest, AGuestJoinsTheChannelHearsItsViewersAndAnswersThePings) {
    // The short times let a ping fall within the test: it comes after about five quiet seconds,
    // and the answer is due within three more.
    IrcServer server({.pingSeconds = 5, .pongSeconds = 3});
    TwitchChatClient& client = GuestBesideViewer(server);
    ASSERT_TRUE(Connect(client));
    EXPECT_TRUE(Lists(*viewer, "streamer", guest));
    viewer->Say("streamer", "hello there");
    ASSERT_TRUE(WaitForBackground([&] { return !ear.chat.empty(); }));
    EXPECT_EQ(ear.chat[0].userName, "Viewer1");
    EXPECT_EQ(ear.chat[0].channelName, "streamer");
    EXPECT_EQ(ear.chat[0].chatMessagePlainText, "hello there");

    // Unanswered, a ping would cost the connection three seconds later.
    ASSERT_TRUE(WaitForBackground([&] { return ear.ServerLines("PING") > 0; }, 20));
    // Six seconds outlast the three allowed for the answer, so a client that stayed silent would
    // be dropped within this wait. When the test passes, the wait runs its full length.
    ASSERT_FALSE(WaitForBackground([&] { return !client.isConnected(); }, 6));
    // A quick drop and reconnect could slip past the wait above, but it would leave a second such
    // line.
    EXPECT_EQ(ear.ServerLines("Connected to"), 1) << "The connection was made only once";
    viewer->Say("streamer", "still here?");
    ASSERT_TRUE(WaitForBackground([&] { return ear.chat.size() == 2; }));
}

TEST_F(TwitchChatClientTest, ARestartedServerSeesTheClientReconnectAndJoinItsChannelsAgain) {
    IrcServer server;
    server.UseForChat();
    TwitchChatClient& client = MakeClient();
    client.JoinChannel("streamer");
    client.JoinChannel("other");
    ASSERT_TRUE(Connect(client));

    server.Stop();
    ASSERT_TRUE(WaitForBackground([&] { return !client.isConnected(); }));
    // Writing without a connection must not keep the client from coming back. What becomes of the
    // line itself is not checked.
    client.SendMessage("streamer", "written while away");
    RunSeconds(3);
    server.Start();
    // The longer limit leaves room for the rests between the client's tries.
    ASSERT_TRUE(WaitForBackground([&] { return client.isConnected(); }, 40));
    IrcViewer returning(server, "viewer1");
    returning.Join("streamer");
    RunFrames(2);

    // Nobody calls JoinChannel again after the restart, so both names in the lists come from the
    // client's own memory of its channels.
    EXPECT_TRUE(Lists(returning, "streamer", guest));
    EXPECT_TRUE(Lists(returning, "other", guest));
    returning.Say("streamer", "welcome back");
    ASSERT_TRUE(WaitForBackground([&] { return !ear.chat.empty(); }));
    EXPECT_EQ(ear.chat.back().chatMessagePlainText, "welcome back");
}

TEST_F(TwitchChatClientTest, ATokenLogsInOverTlsWithTheServersCertificateChecked) {
    IrcServer server({.password = "oauth:sesame", .tls = true});
    server.UseForChat();
    TwitchChatClient& client = MakeClient("streamer", "oauth:sesame");
    client.JoinChannel("streamer");
    ASSERT_TRUE(Connect(client));

    // The server asks everyone for the password, so the viewer who reads the names has to give it
    // too.
    IrcViewer member(server, "viewer1", "oauth:sesame");
    EXPECT_TRUE(Lists(member, "streamer", "streamer"));
}

TEST_F(TwitchChatClientTest, ATokenNeverGoesOutWithoutTlsThatTrustsTheServer) {
    IrcServer server({.password = "oauth:sesame", .tls = true});
    // Nobody connects to this second server; it lends its certificate as a trust root that does
    // not match the first one.
    IrcServer stranger({.tls = true});
    struct Case {
        const char* name;
        int tlsPort;
        std::string trustRoot;
        ExpectedLog::Need failure;  ///< A plain server waits for a line that the handshake never ends.
    };
    // Each case spoils one half of a working setup: the first keeps the right certificate but
    // points the TLS port at the plain one, the second keeps the right port but trusts the wrong
    // certificate.
    for (const Case& refused :
         {Case{"a plain port", server.Port(), server.Certificate().string(), ExpectedLog::Need::Maybe},
          Case{"a certificate nobody trusts", server.TlsPort(), stranger.Certificate().string(),
               ExpectedLog::Need::AtLeastOnce}}) {
        SCOPED_TRACE(refused.name);
        server.UseForChat();
        // These two settings follow UseForChat so that they replace what it set up for the chat.
        Preferences::SetInt("twitchChatTlsPort", refused.tlsPort);
        Preferences::SetText("twitchChatTrustRoot", refused.trustRoot);
        ExpectedLog failed("Stream exception", refused.failure);
        TwitchChatClient& client = MakeClient("streamer", "oauth:sesame");
        client.JoinChannel("streamer");
        // The comparison leans on the order of the states: those from Connected upwards count as
        // having got through.
        EXPECT_FALSE(WaitForBackground([&] { return StateOf(client) >= State::Connected; }, 5));
        IrcViewer member(server, "viewer1", "oauth:sesame");
        EXPECT_FALSE(Lists(member, "streamer", "streamer"));
        // The client goes before the next case changes the settings, so that each case is tried by
        // a fresh one.
        client.GetObject().DestroyNow();
    }
}

TEST_F(TwitchChatClientTest, AConnectThatFailsRestsAndTriesAgainFromTheStart) {
    Preferences::SetText("twitchChatHost", "127.0.0.1");
    // Gives a port where nobody listens, so the connection attempt is refused.
    const DeadPort nobody;
    Preferences::SetInt("twitchChatPort", nobody.Port());
    ExpectedLog failed("Stream exception", ExpectedLog::Need::Maybe);
    TwitchChatClient& client = MakeClient();
    client.JoinChannel("streamer");
    RunFrames(2);
    ASSERT_EQ(StateOf(client), State::Connecting);
    ASSERT_TRUE(WaitForBackground([&] { return StateOf(client) == State::RequestingServerList; }));
    // The two waits bracket the rest: after 1.5 seconds it still lasts, and after 2.5 seconds in
    // all the next try has begun.
    RunSeconds(1.5);
    EXPECT_EQ(StateOf(client), State::RequestingServerList) << "It rests before the next try";
    RunSeconds(1);
    EXPECT_EQ(StateOf(client), State::Connecting);
}

TEST_F(TwitchChatClientTest, ALineThatHoldsALineBreakIsNotSent) {
    IrcServer server;
    TwitchChatClient& client = GuestBesideViewer(server);
    ASSERT_TRUE(Connect(client));

    ExpectedLog refused("line break was not sent");
    // IRC ends a command at a line break, so the server would read the rest as a command of its
    // own, here one that leaves the channel.
    client.SendMessage("streamer", "hello\r\nPART #streamer");
    client.SendMessage("streamer", "hi\nJOIN #elsewhere");
    // The length is given because a plain literal would end at the nul: three letters, the nul and
    // four more letters make 8.
    client.SendMessage("streamer", std::string("nul\0QUIT", 8));
    client.SendMessage("streamer", "plain");
    RunFrames(2);
    EXPECT_NE(viewer->WaitFor("PRIVMSG"), "") << "The plain line came";
    EXPECT_EQ(refused.Count(), 3);
    // Still being in the first channel and absent from the second shows that neither hidden
    // command was carried out.
    EXPECT_TRUE(Lists(*viewer, "streamer", guest));
    EXPECT_FALSE(Lists(*viewer, "elsewhere", guest));
}

TEST_F(TwitchChatClientTest, AFloodOfLinesArrivesInOrderAndTheChatGoesOnAfterIt) {
    IrcServer server;
    TwitchChatClient& client = GuestBesideViewer(server, "flooder");
    ASSERT_TRUE(Connect(client));

    constexpr int lines = 5000;
    for (int i = 0; i < lines; ++i) viewer->Say("streamer", std::to_string(i));
    RunSeconds(2);
    // The closing line is written anew on every check, so the test does not hang on a single one
    // that may get lost in the flood.
    ASSERT_TRUE(WaitForBackground([&] {
        viewer->Say("streamer", "done");
        RunFrames(5);
        return !ear.chat.empty() && ear.chat.back().chatMessagePlainText == "done";
    }));

    std::vector<int> numbers;
    for (const auto& message : ear.chat) {
        if (message.chatMessagePlainText != "done") numbers.push_back(std::stoi(message.chatMessagePlainText));
    }
    // Sorted and without equal neighbours means strictly rising: 3, 4, 9 passes, while 3, 3 and 4,
    // 3 fail. Gaps are allowed, so lines may be lost but not repeated or swapped.
    EXPECT_TRUE(std::ranges::is_sorted(numbers) && std::ranges::adjacent_find(numbers) == numbers.end());
    EXPECT_GE(numbers.size(), 99u);
    EXPECT_TRUE(client.isConnected());
}

// While a test's IRC server is down, another process may take its port; starting again must then fail, not take the
// other for the server.
TEST(IrcServerTest, AStartOnAPortThatAnotherHoldsFails) {
    IrcServer server;
    // Stopping frees the port, but the server still knows its number and would use it again.
    server.Stop();
    const int other = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    // Lets the bind succeed even if old connections of the stopped server still linger on the
    // port.
    setsockopt(other, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address = Loopback(server.Port());
    ASSERT_EQ(bind(other, AsSocketAddress(address), sizeof address), 0);
    ASSERT_EQ(listen(other, 4), 0);
    EXPECT_THROW(server.Start(), std::runtime_error);
    close(other);
}

TEST_F(TwitchChatClientTest, DebugLoggersWriteOnlyWhatTheirSwitchesAskForUntilTheyGo) {
    IrcServer server;
    TwitchChatClient& client = GuestBesideViewer(server);
    const Ref<Object> chatLog =
        Spawn("<object name='ChatLog'><TwitchChatDebugLogger printChatMessages='true'/></object>");
    Spawn("<object name='ServerLog'><TwitchChatDebugLogger printServerMessages='true'/></object>");
    // Both expectations and both loggers are in place before the client connects, since the
    // "Connected to" line comes just once.
    ExpectedLog connected("TwitchChatter: [TwitchChatter] Connected to");
    // The count is checked by hand below: exactly one, although two loggers are listening.
    ExpectedLog said("TwitchChatter: Viewer1(streamer): hello there", ExpectedLog::Need::Maybe);
    ASSERT_TRUE(Connect(client));
    viewer->Say("streamer", "hello there");
    ASSERT_TRUE(WaitForBackground([&] { return !ear.chat.empty(); }));
    RunFrames(2);
    EXPECT_EQ(said.Count(), 1) << "only the chat's logger writes the chat";
    EXPECT_EQ(connected.Count(), 1) << "only the server's logger writes its lines";

    chatLog->DestroyNow();
    viewer->Say("streamer", "hello there");
    // The ear hears the second line, which proves that it arrived; the unchanged count then means
    // that the logger is gone, not that the line is late.
    ASSERT_TRUE(WaitForBackground([&] { return ear.chat.size() == 2; }));
    RunFrames(2);
    EXPECT_EQ(said.Count(), 1) << "a logger that has gone no longer listens";
}

}  // namespace
}  // namespace brambleton
