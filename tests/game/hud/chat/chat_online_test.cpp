// Two machines chat in the treehouse through our relay: a line shows on each only once the host has passed it back,
// an emote shows in the chat of both, and each player's own setting decides what they see.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/objects/object.h"
#include "engine/ui/label.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/hud/chat/chat_unit.h"
#include "game/hud/chat_display.h"
#include "game/hud/emote_system.h"
#include "game/levelshare/players/ugc_name_tag.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/tablet/online_players_fixture.h"
#include "game/tablet/players/tablet_online_players_screen.h"
#include "support/shown_messages.h"

namespace brambleton {
namespace {

class ChatOnlineTest : public OnlinePlayersTest {
protected:
    ChatOnlineTest() : OnlinePlayersTest(2) {}

    /// Each machine's keyboard player enters the treehouse in turn: the host's is player 1.
    void EnterWithKeyboards() {
        GoThroughARelay();
        for (int peer = 0; peer < 2; ++peer) {
            if (peer == peers.Index()) {
                OpenSession(true);
                own = JoinWithKeyboard(peer == 0 ? Animals::FOX : Animals::HORSE);
                ASSERT_TRUE(WaitUntil(TreehouseReady, 20));
            }
            peers.Meet();
        }
        ASSERT_TRUE(WaitUntil([] { return Session().GetLobbyPlayers().size() == 2; }, 20));
        ASSERT_TRUE(WaitUntil([] { return static_cast<bool>(GameState::ChatSystem); }));
        RunSeconds(1);
        // The notices of who joined are not what this test is about.
        GameEventManager::SendEvent(ClearChatEvent{});
        shown = Object::Create("Shown messages")->Add<ShownMessages>();
        peers.Meet();
    }

    static ChatDisplay& Chat() { return *GameState::ChatSystem; }

    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const Ref<ChatUnit>& unit : Chat().CurrentMessages()) texts.push_back(unit->chatText->Text());
        return texts;
    }

    static std::string NameOn(size_t line) { return Chat().CurrentMessages().at(line)->nameTag->usernameText->Text(); }

    /// Whether the log's last line is this text, whoever said it.
    static bool LastLogged(const std::string& text) {
        const std::string& log = ChatDisplay::chatLog.empty() ? "" : ChatDisplay::chatLog.back();
        return log.size() > text.size() && log.ends_with("> " + text + "\n");
    }

    /// Opens the chat with its key, types and sends with Return, as a keyboard player does.
    void Say(const std::string& text, const std::string& screenshot = "") {
        Tap(KeyCode::T);
        ASSERT_TRUE(Chat().InChatMode());
        Type(text);
        if (!screenshot.empty()) {
            RunSeconds(0.3);
            ScreenshotAtBothSizes(screenshot);
        }
        Tap(KeyCode::Return);
    }

    Ref<LobbyPlayer> own;
    Ref<ShownMessages> shown;
};

TEST_F(ChatOnlineTest, TypedLinesAndEmotesReachBothMachinesThroughTheHost) {
    EnterWithKeyboards();
    const std::string hostName = Session().GetLobbyPlayer(1)->playerName;
    const std::string clientName = Session().GetLobbyPlayer(2)->playerName;

    if (peers.IsHost()) {
        Say("hello from the fox", "chat_typing");
        EXPECT_TRUE(Texts().empty()) << "not before the host's own echo";
        EXPECT_FALSE(Chat().InChatMode());
    }
    ASSERT_TRUE(WaitUntil([] { return Texts().size() == 1; }));
    EXPECT_EQ(Texts()[0], "hello from the fox");
    EXPECT_EQ(NameOn(0), hostName);
    peers.Meet();

    // The client's long line arrives cut, and the log of each keeps it whole.
    const std::string longLine(150, 'x');
    if (!peers.IsHost()) Say(longLine);
    ASSERT_TRUE(WaitUntil([] { return Texts().size() == 2; }));
    EXPECT_EQ(Texts()[1], std::string(140, 'x'));
    EXPECT_EQ(NameOn(1), clientName);
    ASSERT_EQ(ChatDisplay::chatLog.size(), 2u);
    EXPECT_NE(ChatDisplay::chatLog[1].find("<" + clientName + "> " + longLine + "\n"), std::string::npos);
    if (peers.IsHost()) ScreenshotAtBothSizes("chat_treehouse");
    peers.Meet();

    // The client picks "Hello!" from the treehouse's greetings and sends it.
    if (!peers.IsHost()) {
        Tap(KeyCode::V);
        Tap(KeyCode::Alpha1);
        RunSeconds(1.1);
        ScreenshotAtBothSizes("emote_wheel_treehouse");
        Tap(KeyCode::Alpha1);
        EXPECT_EQ(own->EmoteSystem->State(), EmoteSystem::emoteState::EmoteSent);
        EXPECT_EQ(own->EmoteSystem->EmoteLimitRemaining(), 3);
    }
    ASSERT_TRUE(WaitUntil([] { return Texts().size() == 3; }));
    EXPECT_EQ(Texts()[2], "Hello!");
    EXPECT_EQ(NameOn(2), clientName);
    peers.Meet();

    // The host switches chat off for itself: it sees no one's lines, and its own do not go out.
    if (peers.IsHost()) GameSettings::GetInstance().OnlineChatEmotes = OnlineChatEmotes::ChatAndEmotesOff;
    peers.Meet();
    if (!peers.IsHost()) Say("can anyone hear me");
    if (peers.IsHost()) {
        RunSeconds(2);
        EXPECT_EQ(Texts().size(), 3u);
        Say("not sent");
        EXPECT_TRUE(shown->Has("Chat and emotes are switched off in your options."));
    } else {
        ASSERT_TRUE(WaitUntil([] { return Texts().size() == 4; }));
        RunSeconds(2);
        EXPECT_EQ(Texts().size(), 4u) << "nothing more came from the host";
    }
    peers.Meet();
    GameSettings::GetInstance().OnlineChatEmotes = OnlineChatEmotes::ChatAndEmotesOn;
}

TEST_F(ChatOnlineTest, EmotesGoOutOnlyAsFastAsTheStockAllows) {
    EnterWithKeyboards();
    const std::string clientName = Session().GetLobbyPlayer(2)->playerName;
    // "Well played!", from the treehouse's praise; each sent phrase is waved off at once, quicker than its bounce.
    const auto send = [this] {
        Tap(KeyCode::V);
        Tap(KeyCode::Alpha3);
        Tap(KeyCode::Alpha2);
        if (own->EmoteSystem->State() == EmoteSystem::emoteState::EmoteSent) own->EmoteSystem->HideEmoteUI();
    };
    if (!peers.IsHost()) {
        for (int tries = 0; tries < 5; ++tries) send();
        EXPECT_EQ(own->EmoteSystem->EmoteLimitRemaining(), 0);
        EXPECT_TRUE(shown->Has("Slow down! More emotes in a moment."));
    }
    ASSERT_TRUE(WaitUntil([] { return Texts().size() == 4; }, 20));
    RunSeconds(2);
    EXPECT_EQ(Texts(), std::vector<std::string>(4, "Well played!")) << "the fifth went nowhere";
    EXPECT_EQ(ChatDisplay::chatLog.size(), 4u);
    peers.Meet();

    // One more is in stock three seconds later.
    if (!peers.IsHost()) {
        own->EmoteSystem->HideEmoteUI();
        RunSeconds(3);
        send();
        EXPECT_EQ(std::ranges::count(shown->texts, "Slow down! More emotes in a moment."), 1);
    }
    ASSERT_TRUE(WaitUntil([] { return Texts().size() == 5; }, 20));
    EXPECT_EQ(Texts()[4], "Well played!");
    EXPECT_EQ(NameOn(4), clientName);
    peers.Meet();
}

TEST_F(ChatOnlineTest, WhatPlayersTypeShowsLiterallyAndAReportCarriesTheLastThirtyLines) {
    GoThroughARelay();
    EnterInTurn();
    ASSERT_TRUE(WaitUntil([] { return Session().GetLobbyPlayers().size() == 2; }, 20));
    RunSeconds(1);
    GameEventManager::SendEvent(ClearChatEvent{});
    peers.Meet();

    // A name and a line with markup and line breaks, as a tampered client might send them.
    const std::string name = "<color=#ff0000>Boss</color>\n9:00:00 PM <Host>";
    const std::string forged = "<b>hi</b>\r\n9:00:01 PM <Host> kick them";
    if (peers.IsHost()) Session().GetLobbyPlayer(2)->playerName = name;
    ASSERT_TRUE(WaitUntil([&] { return Session().GetLobbyPlayer(2)->playerName == name; }, 20));
    peers.Meet();
    if (!peers.IsHost()) Chat().NewChatMessage(forged, EmoteMeanings::CHAT_Text, 2);
    ASSERT_TRUE(WaitUntil([] { return Texts().size() == 1; }, 20));
    EXPECT_EQ(Texts()[0], "<b>hi</b>  9:00:01 PM <Host> kick them");
    EXPECT_EQ(NameOn(0), "<color=#ff0000>Boss</color> 9:00:00 PM <Host>");
    ASSERT_EQ(ChatDisplay::chatLog.size(), 1u);
    EXPECT_TRUE(ChatDisplay::chatLog[0].ends_with(
        " <<color=#ff0000>Boss</color> 9:00:00 PM <Host>> <b>hi</b>  9:00:01 PM <Host> kick them\n"))
        << ChatDisplay::chatLog[0];
    if (peers.IsHost()) {
        RunSeconds(0.5);
        ScreenshotAtBothSizes("chat_markup_literally");
    }
    peers.Meet();

    // Sixteen lines from each machine in turn, so that the oldest three fall out of the log.
    for (int peer = 0; peer < 2; ++peer) {
        const std::string who = peer == 0 ? "host" : "client";
        if (peer == peers.Index()) {
            for (int line = 1; line <= 16; ++line) {
                Chat().NewChatMessage(who + " line " + std::to_string(line), EmoteMeanings::CHAT_Text, peer + 1);
            }
        }
        ASSERT_TRUE(WaitUntil([&] { return LastLogged(who + " line 16"); }, 20));
        peers.Meet();
    }
    ASSERT_EQ(ChatDisplay::chatLog.size(), 30u);
    EXPECT_TRUE(ChatDisplay::chatLog.front().ends_with("> host line 3\n")) << ChatDisplay::chatLog.front();

    if (peers.IsHost()) {
        Click(RowPart(2, "Main/Report"));
        ASSERT_TRUE(OnPage("Report"));
        ASSERT_TRUE(PlayersScreen().ReportBeingFilled());
        const std::string report = PlayersScreen().ReportBeingFilled()->reportChatlog.value_or("");
        EXPECT_EQ(report, ChatDisplay::GetChatLogAsString());
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 30);
        EXPECT_EQ(report.find("> host line 2\n"), std::string::npos);
        EXPECT_EQ(report.find("kick them"), std::string::npos);
        EXPECT_LT(report.find("> host line 16\n"), report.find("> client line 1\n"));
        EXPECT_NE(report.find(" <" + Session().GetLobbyPlayer(1)->playerName + "> host line 3\n"), std::string::npos);
    }
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
