/*
 * Plays the poll and raffle panels in the running main menu while viewers write to them over a
 * test IRC server. The fixture brings up the server, the chat client and a chat panel; a test then
 * spawns its own panel, logs viewers in and waits for the client to enter the channel. Written
 * lines take time to travel, so results are checked after the chat panel has shown a closing line
 * from every viewer.
 */
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "game/twitch/chat/twitch_chat_client.h"
#include "game/twitch/chat/twitch_chat_poll.h"
#include "game/twitch/chat/twitch_chat_raffle.h"
#include "game/twitch/chat/twitch_text.h"
#include "support/irc_server.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

/// The panels in the game, with viewers of a real IRC server writing in the streamer's channel.
class ChatPanelsTest : public Playtest {
protected:
    void SetUp() override {
        StartIn("MainMenu");
        // Comes before the client is spawned, so that the test's server is already the chat's
        // server when the client starts.
        server.UseForChat();
        client = Spawn("<object name='Chatter'><TwitchChatClient/></object>")->Find<TwitchChatClient>();
        chat = Spawn("<object template='twitch/chat_panel'/>");
        chat->FindInChildren<TwitchText>()->SetChannelName("streamer");
    }

    /// Each viewer logs in and joins before the client does, so that none of their lines is lost.
    void Viewers(std::initializer_list<const char*> nicks) {
        for (const char* nick : nicks) {
            viewers.push_back(std::make_unique<IrcViewer>(server, nick));
            viewers.back()->Join("streamer");
        }
    }

    IrcViewer& Viewer(size_t index) { return *viewers.at(index); }

    /// Until the client is in the channel: the last viewer sees it come.
    [[nodiscard]] bool Joined() {
        if (!WaitForBackground([&] { return client->isConnected(); })) return false;
        RunFrames(2);
        // Needs at least one viewer: with none, the index wraps around and at() throws. An empty
        // answer means that the line did not come.
        return !Viewer(viewers.size() - 1).WaitFor("JOIN :#streamer").empty();
    }

    /// Until the panel has heard every line written so far: each viewer's lines come in order, so a last line of each
    /// comes after all of theirs.
    [[nodiscard]] bool Heard() {
        // The number keeps a later call from being satisfied by closing lines still on the panel.
        // With four viewers the second call waits for "done 2.0" to "done 2.3".
        ++round;
        for (size_t i = 0; i < viewers.size(); ++i) Viewer(i).Say("streamer", fmt::format("done {}.{}", round, i));
        const bool heard = WaitForBackground([&] {
            for (size_t i = 0; i < viewers.size(); ++i) {
                if (ShownText().find(fmt::format("done {}.{}", round, i)) == std::string::npos) return false;
            }
            return true;
        });
        EXPECT_TRUE(heard) << ShownText();
        return heard;
    }

    std::string ShownText() const { return chat->FindInChildren<Label>()->Text(); }

    IrcServer server;
    Ref<TwitchChatClient> client;
    Ref<Object> chat;
    std::vector<std::unique_ptr<IrcViewer>> viewers;
    int round = 0;
};

TEST_F(ChatPanelsTest, ThePollCountsEachViewerOnceAndStartsAgainEmpty) {
    const Ref<Object> panel = Spawn("<object template='twitch/poll_panel' channel='streamer'/>");
    const Ref<TwitchChatPoll> poll = panel->Find<TwitchChatPoll>();
    const char* options[] = {"Bomb", "Spring", "Saw"};
    // The panel's rows are named from 1 while options and counts go from 0, so Count(1) belongs to
    // Row2.
    for (int i = 0; i < 3; ++i) {
        panel->FindChild(fmt::format("Panel/Row{}/Option", i + 1))->Find<Label>()->SetText(options[i]);
    }
    Viewers({"pollster", "bee", "otter", "wren"});
    ASSERT_TRUE(Joined());

    // The pollster's repeated #2 counts once, the otter's question uses up no vote, and the wren's
    // #3 stands against the later #1. That makes 1, 2 and 1 votes for the three options.
    Viewer(0).Say("streamer", "#2");
    Viewer(0).Say("streamer", "#2");
    Viewer(1).Say("streamer", "#1");
    Viewer(2).Say("streamer", "hello, which is the saw?");
    Viewer(2).Say("streamer", "#2");
    Viewer(3).Say("streamer", "#3");
    Viewer(3).Say("streamer", "#1");
    Viewer(3).Say("streamer", "<color=#e5383b>#1</color> counts twice\u2028now");
    ASSERT_TRUE(Heard());

    EXPECT_EQ(poll->Count(0), 1);
    EXPECT_EQ(poll->Count(1), 2);
    EXPECT_EQ(poll->Count(2), 1);
    EXPECT_EQ(panel->FindChild("Panel/Row2/Count")->Find<Label>()->Text(), "2");
    // U+2060 is an invisible word joiner, which the panel puts behind the "<" so that the label
    // does not take the text for its own markup. The expected text ends at "twice", before the
    // line separator that the viewer wrote.
    EXPECT_NE(ShownText().find("<\u2060color=#e5383b>#1<\u2060/color> counts twice"), std::string::npos)
        << "A viewer's markup is shown as written";
    ScreenshotAtBothSizes("twitch_poll");

    poll->OnResetButtonPressed();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(panel->FindChild(fmt::format("Panel/Row{}/Count", i))->Find<Label>()->Text(), "0");
        EXPECT_EQ(panel->FindChild(fmt::format("Panel/Row{}/Option", i))->Find<Label>()->Text(), "");
    }
    // The same viewer voted #2 in the first poll, so this vote counts only if the reset also
    // forgot who had voted.
    Viewer(0).Say("streamer", "#3");
    ASSERT_TRUE(Heard());
    EXPECT_EQ(poll->Count(2), 1) << "A new poll takes every viewer's vote again";
}

TEST_F(ChatPanelsTest, TheRaffleTakesEachViewerWhoWritesTheKeywordOnceAndDrawsOne) {
    const Ref<Object> panel = Spawn("<object template='twitch/raffle_panel' channel='streamer' keyword='Bramble'/>");
    const Ref<TwitchChatRaffle> raffle = panel->Find<TwitchChatRaffle>();
    const Ref<Label> output = panel->FindChild("Panel/Output")->Find<Label>();
    const Ref<Label> button = panel->FindChild("Panel/ButtonHolder/Button/Label")->Find<Label>();
    Viewers({"early", "fox", "badger", "heron"});
    ASSERT_TRUE(Joined());

    Viewer(0).Say("streamer", "bramble");
    // The early keyword must have arrived before the button is pressed, or it could count as an
    // entry.
    ASSERT_TRUE(Heard());
    raffle->OnButtonPress();
    EXPECT_EQ(button->Text(), "Pick winner!");
    // Case does not matter and a repeat adds nothing, but "bramble?" is no entry because of its
    // extra character. The fox and the heron remain.
    Viewer(1).Say("streamer", "BRAMBLE");
    Viewer(1).Say("streamer", "bramble");
    Viewer(2).Say("streamer", "bramble?");
    Viewer(3).Say("streamer", "Bramble");
    ASSERT_TRUE(Heard());
    RunFrames();
    EXPECT_EQ(raffle->entrants(), (std::vector<std::string>{"Fox", "Heron"})) << "Before the start nobody enters";
    EXPECT_EQ(output->Text(), "2 entrants!");
    ScreenshotAtBothSizes("twitch_raffle");

    raffle->OnButtonPress();
    // Either entrant may be drawn, so both names are accepted.
    EXPECT_TRUE(output->Text() == "Fox wins!" || output->Text() == "Heron wins!") << output->Text();
    EXPECT_EQ(button->Text(), "Start raffle!");
    // The first press starts a new raffle and the second draws at once. Had the old entrants been
    // kept, there would be a winner.
    raffle->OnButtonPress();
    raffle->OnButtonPress();
    EXPECT_EQ(output->Text(), "No winner!");
}

}  // namespace
}  // namespace brambleton
