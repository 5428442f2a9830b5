#include <gtest/gtest.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/system/files/preferences.h"
#include "game/twitch/chat/twitch_chat_client.h"
#include "game/twitch/chat/twitch_chat_server_connection.h"
#include "game/twitch/chat_ear.h"
#include "support/engine_test.h"
#include "support/expected_log.h"
#include "support/irc_server.h"
#include "support/temporary_folder.h"

namespace brambleton {
namespace {

using namespace TwitchChatterBRT;

constexpr const char* serviceName = "tmi.service.test";

/// The stream service's chat, which runs outside this machine, as a stand-in on loopback: over TLS, it answers a
/// login and the requests for its capabilities and channels with the lines that service sends, and keeps every line
/// it is sent. A token other than the one it knows is refused as that service refuses it, and one without the
/// scheme's prefix as badly formed.
class ChatServiceStandIn {
public:
    explicit ChatServiceStandIn(std::string token) : token(std::move(token)) {
        const std::string make = fmt::format(
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
            "subjectAltName=IP:127.0.0.1 -keyout '{}' -out '{}' 2>/dev/null",
            (keys.Path() / "key.pem").string(), Certificate());
        // A throw here skips the destructor, which is fine at this point: neither the context nor
        // the thread exists yet.
        if (std::system(make.c_str()) != 0) throw std::runtime_error("Could not make a certificate");
        context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate_file(context, Certificate().c_str(), SSL_FILETYPE_PEM);
        SSL_CTX_use_PrivateKey_file(context, (keys.Path() / "key.pem").c_str(), SSL_FILETYPE_PEM);
        thread = std::thread([this] { Serve(); });
    }

    // The order matters: the flag goes up before the listener is shut, so that Serve ends whether
    // it is in accept or in Talk, and the context is freed only after the join, when no session
    // can be made from it any more.
    ~ChatServiceStandIn() {
        stopping = true;
        listener.Shut();
        thread.join();
        SSL_CTX_free(context);
    }

    int Port() const { return listener.Port(); }
    std::string Certificate() const { return (keys.Path() / "certificate.pem").string(); }

    /// Goes to the client as soon as it is connected.
    void Send(std::string line) {
        // The line is only queued. The serving thread does the writing, so a TLS session is used
        // by one thread alone.
        std::lock_guard guard(lock);
        outgoing.push_back(std::move(line));
    }

    // Hands out a copy, so a test can compare it while further lines come in.
    std::vector<std::string> Received() {
        std::lock_guard guard(lock);
        return received;
    }

private:
    // Serves one client at a time; the next waits in the listener until Talk returns. A client
    // whose handshake fails is dropped and the loop goes on.
    void Serve() {
        while (!stopping) {
            const int client = accept(listener.Handle(), nullptr, nullptr);
            if (client < 0) return;
            SSL* tls = SSL_new(context);
            SSL_set_fd(tls, client);
            if (SSL_accept(tls) == 1) Talk(tls, client);
            SSL_free(tls);
            close(client);
        }
    }

    // Each turn first sends what is queued, then waits at most 20 ms for input, so a queued line
    // and a stop are both noticed soon even if the client says nothing. A partial line stays in
    // the buffer until its end arrives.
    void Talk(SSL* tls, int client) {
        std::string buffer;
        while (!stopping) {
            std::vector<std::string> waiting;
            {
                std::lock_guard guard(lock);
                // The swap empties the queue in one step: each line goes out once and in order,
                // and the lock is free again before the writing begins.
                waiting.swap(outgoing);
            }
            for (const std::string& line : waiting) Write(tls, line);
            pollfd readable{client, POLLIN, 0};
            // Bytes that TLS has already decrypted no longer make the socket readable. A record
            // can hold more than the 4096 bytes read at once, so without the look at SSL_pending
            // its rest could lie unread until the client sent more.
            if (SSL_pending(tls) == 0 && poll(&readable, 1, 20) <= 0) continue;
            char chunk[4096];
            const int got = SSL_read(tls, chunk, sizeof chunk);
            if (got <= 0) return;
            buffer.append(chunk, static_cast<size_t>(got));
            // Only the LF is cut off. A CR before it would stay in the line, so comparing with
            // plain text also checks that the client ends its lines with LF alone.
            for (size_t end; (end = buffer.find('\n')) != std::string::npos; buffer.erase(0, end + 1)) {
                Answer(tls, buffer.substr(0, end));
            }
        }
    }

    void Answer(SSL* tls, const std::string& line) {
        {
            std::lock_guard guard(lock);
            received.push_back(line);
        }
        // The token is only noted here and judged at NICK, so PASS has to come first.
        if (line.starts_with("PASS ")) given = line.substr(5);
        if (line.starts_with("NICK ")) {
            const std::string nick = line.substr(5);
            // The prefix is checked before the value, since a token without it differs from the
            // known one as well: "wrong" is called badly formed, "oauth:wrong" a failed login.
            if (!given.starts_with("oauth:"))
                return Write(tls, fmt::format(":{} NOTICE * :Improperly formatted auth", serviceName));
            if (given != token)
                return Write(tls, fmt::format(":{} NOTICE * :Login authentication failed", serviceName));
            Write(tls, fmt::format(":{} 001 {} :Welcome, GLHF!", serviceName, nick));
            Write(tls, fmt::format("PING :{}", serviceName));
        }
        if (line.starts_with("CAP REQ :")) Write(tls, fmt::format(":{} CAP * ACK :{}", serviceName, line.substr(9)));
        if (line.starts_with("JOIN #")) {
            // Cutting five characters drops "JOIN " and keeps the hash, so "JOIN #streamer" is
            // answered with the room state of "#streamer".
            Write(tls,
                  fmt::format("@emote-only=0;followers-only=-1;r9k=0;room-id=7;slow=0;subs-only=0 :{} ROOMSTATE {}",
                              serviceName, line.substr(5)));
        }
    }

    static void Write(SSL* tls, const std::string& line) {
        const std::string bytes = line + "\r\n";
        SSL_write(tls, bytes.data(), static_cast<int>(bytes.size()));
    }

    TemporaryFolder keys;
    std::string token;
    // Used by the serving thread alone, hence without the lock. It outlasts a connection until the
    // next PASS replaces it.
    std::string given;
    SSL_CTX* context = nullptr;
    LoopbackListener listener;
    std::atomic<bool> stopping = false;
    // Guards outgoing and received.
    std::mutex lock;
    std::vector<std::string> outgoing;
    std::vector<std::string> received;
    std::thread thread;
};

class TwitchChatServiceTest : public EngineTest {
protected:
    TwitchChatClient& Client(const std::string& token) {
        Preferences::SetText("twitchChatHost", "127.0.0.1");
        Preferences::SetInt("twitchChatTlsPort", service.Port());
        Preferences::SetText("twitchChatServerName", serviceName);
        Preferences::SetText("twitchChatTrustRoot", service.Certificate());
        Preferences::SetText("twitchChatUserName", "streamer");
        Preferences::SetText("twitchChatOAuthToken", token);
        TwitchChatClient& client =
            *Spawn("<object name='Chatter'><TwitchChatClient/></object>")->Find<TwitchChatClient>();
        // The ear is attached before the caller can join a channel, so it misses no event of the
        // login.
        ear.ListenTo(client);
        client.AddWhispersEnabledListener({ear, &TwitchChatServiceTest::Ear::OnWhispersEnabled});
        return client;
    }

    struct Ear : ChatEar {
        void OnWhispersEnabled() { ++whispersEnabled; }
        int whispersEnabled = 0;
    } ear;

    ChatServiceStandIn service{"oauth:sesame"};
};

// The channel and the whispers are asked for at once, before the login can be through. The
// expected list shows that JOIN is held back until the three capabilities have been requested,
// that PONG follows it, and that enabling whispers sends no line of its own.
TEST_F(TwitchChatServiceTest, ALoginGetsTheCapabilitiesBeforeItJoinsAndAnswersThePingOnlyThen) {
    TwitchChatClient& client = Client("oauth:sesame");
    client.JoinChannel("streamer");
    client.EnableWhispers();
    ASSERT_TRUE(WaitForBackground([&] { return !ear.joined.empty(); }));

    const std::vector<std::string> sent = service.Received();
    const std::vector<std::string> expected = {"PASS oauth:sesame",
                                               "NICK streamer",
                                               "USER streamer 0 * :streamer",
                                               "CAP REQ :twitch.tv/membership",
                                               "CAP REQ :twitch.tv/tags",
                                               "CAP REQ :twitch.tv/commands",
                                               "JOIN #streamer",
                                               "PONG :tmi.service.test"};
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(ear.joined, (std::vector<std::string>{"streamer"}));
    EXPECT_EQ(ear.whispersEnabled, 1);
    EXPECT_TRUE(client.isWhispersEnabled());

    // The emote range 0-4 covers the five letters of "Kappa", which leaves " bomb" with its
    // leading space. The tags mod=1 and subscriber=1 give the two flags checked below.
    service.Send(
        "@badges=moderator/1;color=#8E4EC6;display-name=Old_Owl;emotes=25:0-4;mod=1;subscriber=1;turbo=0 "
        ":old_owl!old_owl@old_owl.tmi.service.test PRIVMSG #streamer :Kappa bomb");
    service.Send(
        "@color=;display-name=Quiet_Mouse :quiet_mouse!quiet_mouse@quiet_mouse.tmi.service.test WHISPER "
        "streamer :psst, the saw");
    ASSERT_TRUE(WaitForBackground([&] { return !ear.chat.empty() && !ear.whispers.empty(); }));
    EXPECT_EQ(ear.chat[0].userName, "Old_Owl");
    EXPECT_EQ(ear.chat[0].chatMessageMinusEmotes, " bomb");
    EXPECT_TRUE(ear.chat[0].isMod && ear.chat[0].isSubscriber);
    EXPECT_EQ(ear.whispers[0].userName, "Quiet_Mouse");
    EXPECT_EQ(ear.whispers[0].chatMessagePlainText, "psst, the saw");

    client.SendWhisper("Quiet_Mouse", "thanks");
    // Nothing may be sent for a channel that was not joined: of these two calls only the whisper
    // adds a line, which makes nine in place of eight.
    client.SendMessage("elsewhere", "never joined");
    RunFrames(2);
    ASSERT_TRUE(WaitForBackground([&] { return service.Received().size() == expected.size() + 1; }));
    EXPECT_EQ(service.Received().back(), "PRIVMSG #jtv :.w Quiet_Mouse thanks");
}

// Of the eight lines sent, three reach the chat and five are skipped: one that is a byte too long,
// one far too long, two with malformed tags and one that breaks off.
TEST_F(TwitchChatServiceTest, ALineThatCannotBeReadIsSkippedAloneAndTheRestOfTheFrameArrives) {
    TwitchChatClient& client = Client("oauth:sesame");
    client.JoinChannel("streamer");
    ASSERT_TRUE(WaitForBackground([&] { return !ear.joined.empty(); }));

    ExpectedLog skipped("A chat line that could not be read was skipped");
    const std::string viewer = ":wren!wren@wren.tmi.service.test PRIVMSG #streamer :";
    constexpr size_t longest = 8192;  // Bytes of a line, its CR LF left out.
    service.Send(viewer + "before");
    // The viewer's prefix takes 52 bytes, so 8140 letters fill the line to exactly 8192. The next
    // line has one letter more and is skipped.
    service.Send(viewer + std::string(longest - viewer.size(), 'a'));
    service.Send(viewer + std::string(longest + 1 - viewer.size(), 'b'));
    service.Send(viewer + std::string(9000, 'c'));
    service.Send("@color=#fff;mod " + viewer + "a malformed tag");
    service.Send("@emotes=25:0-x " + viewer + "Kappa");
    // Thirty bytes end inside the sender's host name, so the line has no command at all.
    service.Send(viewer.substr(0, 30));
    service.Send(viewer + "after");
    ASSERT_TRUE(WaitForBackground([&] { return ear.chat.size() == 3; }));
    EXPECT_EQ(ear.chat[0].chatMessagePlainText, "before");
    EXPECT_EQ(ear.chat[1].rawText.size(), longest) << "The longest line is read whole";
    EXPECT_EQ(ear.chat[2].chatMessagePlainText, "after");
    EXPECT_EQ(skipped.Count(), 5);
    EXPECT_TRUE(client.isConnected());
}

// Both refusals must be logged word for word, and no line logged during the attempt may contain
// the token.
TEST_F(TwitchChatServiceTest, ARefusedTokenIsLoggedWholeAndNeverShown) {
    const std::pair<const char*, const char*> cases[] = {
        {"oauth:wrong",
         "TwitchChatter: Error logging in to Twitch servers. Your OAuth token is invalid or you may have mistyped your "
         "user name. Visit https://dev.twitch.tv/docs/irc/authenticate-bot/ to get a valid OAuth token."},
        {"wrong",
         R"(TwitchChatter: Error logging in to Twitch servers. Your OAuth token should begin with the prefix "oauth:")"},
    };
    for (const auto& [token, error] : cases) {
        SCOPED_TRACE(token);
        std::vector<std::string> lines;
        const Log::Listener listener([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
        ExpectedLog refused(error);
        TwitchChatClient& client = Client(token);
        client.JoinChannel("streamer");
        ASSERT_TRUE(WaitForBackground([&] { return refused.Count() > 0; }));
        EXPECT_FALSE(client.isConnected());
        // Compares whole lines, so a stray character after the text, such as a leftover line
        // ending, would fail here.
        EXPECT_TRUE(std::ranges::find(lines, error) != lines.end()) << "The line ends where its text does";
        for (const std::string& line : lines) EXPECT_EQ(line.find(token), std::string::npos) << line;
        client.GetObject().DestroyNow();
    }
}

// The first three lines carry a room state only in their text, where a viewer could have typed it.
// The second colon makes that text look like the start of a new line from the server.
TEST_F(TwitchChatServiceTest, OnlyTheServersOwnRoomStateTellsOfAJoinedChannel) {
    TwitchChatClient& client = Client("oauth:sesame");
    client.JoinChannel("streamer");
    ASSERT_TRUE(WaitForBackground([&] { return !ear.joined.empty(); }));

    service.Send(fmt::format(":{0} USERNOTICE #streamer :raid :{0} ROOMSTATE #forged", serviceName));
    service.Send(fmt::format(":{0} NOTICE #streamer ::{0} ROOMSTATE #forged", serviceName));
    service.Send(fmt::format(":wren!wren@wren.{0} PRIVMSG #streamer ::{0} ROOMSTATE #forged", serviceName));
    // Genuine despite its doubled spaces, and sent last: once it has counted as the second join,
    // the forged lines before it have been read too.
    service.Send(fmt::format("@slow=0 :{}  ROOMSTATE  #streamer", serviceName));
    ASSERT_TRUE(WaitForBackground([&] { return ear.joined.size() == 2; }));
    RunFrames(3);
    EXPECT_EQ(ear.joined, (std::vector<std::string>{"streamer", "streamer"}));
    // The one chat message is the viewer's PRIVMSG, whose text arrives as ordinary chat.
    EXPECT_EQ(ear.chat.size(), 1u);
}

}  // namespace
}  // namespace brambleton
