// Two machines chat in the treehouse through our relay: a line shows on each only once the host has passed it back,
// an emote shows in the chat of both, and each player's own setting decides what they see.

#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/ui/label.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/game_state.h"
#include "game/core/rules/game_settings.h"
#include "game/hud/chat/chat_unit.h"
#include "game/hud/chat_display.h"
#include "game/hud/emote_system.h"
#include "game/levelshare/ugc_name_tag.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/tablet/online_players_fixture.h"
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
}

}  // namespace
}  // namespace brambleton
