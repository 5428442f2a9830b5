// One machine's players in a game that counts as online: how the keyboard and a pad open the emote wheel and pick
// from it, the stock that limits sending, the expletive's symbols and where the wheel stands on the screen; and how
// the chat's line to type into takes the keyboard and gives it back.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/objects/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_rect.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/hud/chat/chat_input_field.h"
#include "game/hud/chat/chat_unit.h"
#include "game/hud/chat_display.h"
#include "game/hud/emote_system.h"
#include "game/input/controller.h"
#include "game/input/touch/touch_manager.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/online/matchmaking/local_lobby.h"
#include "game/online/matchmaking/matchmaker.h"
#include "support/match_test.h"
#include "support/session_test.h"
#include "support/shown_messages.h"
#include "support/virtual_pad.h"

namespace brambleton {
namespace {

using State = EmoteSystem::emoteState;

/// A published lobby, so that this couch of one machine counts as an online game.
class PublishedLobby : public LocalLobby {
    // The heartbeat is read from the server clock at the moment of asking, so its age stays at
    // about zero however many seconds a test lets pass.
    bool IsValid() const override { return true; }
    int64_t GetLastHeartbeat() const override { return GetServerTime(); }
    int GetPlayerCount() const override { return 1; }
};

/// The wheel's four slots, up, right, down and left.
std::vector<std::string> Slots(const EmoteSystem& wheel) {
    // The texts come back in the order of the number keys, so index 0 is what key 1 picks and
    // index 3 what key 4 picks. The tests index into the result by that rule.
    std::vector<std::string> texts;
    for (const char* slot : {"Up", "Right", "Down", "Left"}) {
        texts.push_back(wheel.GetObject().FindChild(std::string("Wheel/") + slot + "/Text")->Find<Label>()->Text());
    }
    return texts;
}

class OneMachineOnlineTest : public SessionTest {
protected:
    // Every test here starts as an online game with no player in it yet; each test joins its own
    // by keyboard or pad where it needs one.
    void SetUp() override {
        OpenSession();
        Matchmaker::Instance().CurrentLobby = std::make_shared<PublishedLobby>();
        // The tests dereference GameState::ChatSystem without asking whether it is there, so none
        // may begin before it exists.
        ASSERT_TRUE(WaitUntil([] { return static_cast<bool>(GameState::ChatSystem); }));
        shown = Object::Create("Shown messages")->Add<ShownMessages>();
    }

    /// The chat's lines, once the host has passed them back.
    std::vector<std::string> Said() {
        // Said may follow a key press directly, because it runs the three frames itself. It
        // therefore also moves game time on a little with every call.
        RunFrames(3);
        std::vector<std::string> texts;
        for (const Ref<ChatUnit>& unit : GameState::ChatSystem->CurrentMessages()) {
            texts.push_back(unit->chatText->Text());
        }
        return texts;
    }

    void WaitForClosing(const EmoteSystem& wheel) {
        // A sent phrase keeps the wheel busy for a moment, and a test that opens it again has to
        // wait for Nothing first. The limit is three seconds.
        ASSERT_TRUE(WaitUntil([&] { return wheel.State() == State::Nothing; }, 3));
    }

    Ref<ShownMessages> shown;
};

TEST_F(OneMachineOnlineTest, TheKeyboardOpensTheWheelPicksWithNumbersAndSendsThePhrase) {
    const Ref<LobbyPlayer> player = JoinWithKeyboard(Animals::FOX);
    // The first number key picks a category and the second a phrase within it, so V, 2, 4 goes
    // through "Info" to "Hmm, let me think...".
    EmoteSystem& wheel = *player->EmoteSystem;
    Tap(KeyCode::V);
    EXPECT_EQ(wheel.State(), State::SelectingCategory);
    EXPECT_EQ(Slots(wheel), (std::vector<std::string>{"1.Hi & bye", "2.Info", "3.Praise", "4.Reactions"}));
    Tap(KeyCode::Alpha2);
    EXPECT_EQ(wheel.State(), State::SelectingMessage);
    EXPECT_EQ(Slots(wheel),
              (std::vector<std::string>{"1.Rematch?", "2.Nice outfit!", "3.Over here!", "4.Hmm, let me think..."}));
    Tap(KeyCode::Alpha4);
    EXPECT_EQ(wheel.State(), State::EmoteSent);
    // The number belongs to the slot's label only: "4.Hmm, let me think..." goes out without its
    // "4.".
    EXPECT_EQ(Said(), (std::vector<std::string>{"Hmm, let me think..."}));
    WaitForClosing(wheel);
    EXPECT_EQ(wheel.Opacity(), 0);

    // A number key on a closed wheel opens it on that category at once; it closes itself after its time.
    Tap(KeyCode::Alpha3);
    EXPECT_EQ(wheel.State(), State::SelectingMessage);
    EXPECT_EQ(Slots(wheel)[0], "1.Good game!");
    // The two waits stand on either side of the limit: 0.2 s before emoteUIDisplayTime the wheel
    // is still open, and 0.4 s later, 0.2 s past it, it has closed.
    RunSeconds(GameSettings::GetInstance().emoteUIDisplayTime - 0.2);
    EXPECT_EQ(wheel.State(), State::SelectingMessage);
    RunSeconds(0.4);
    EXPECT_EQ(wheel.State(), State::Nothing);

    // The building phase offers other categories.
    GameEventManager::SendEvent(StartPhaseEvent{GamePhase::PLACE});
    Tap(KeyCode::V);
    EXPECT_EQ(Slots(wheel)[0], "1.Building");
}

TEST_F(OneMachineOnlineTest, TheExpletiveSendsTheSymbolsThatItShows) {
    const Ref<LobbyPlayer> player = JoinWithKeyboard(Animals::FOX);
    EmoteSystem& wheel = *player->EmoteSystem;
    std::vector<std::string> shownSymbols;
    // Four rounds fit in a full stock of four, so no send can be refused even if nothing were
    // refilled meanwhile.
    for (int round = 0; round < 4; ++round) {
        Tap(KeyCode::V);
        Tap(KeyCode::Alpha4);
        // The slot has to be read while the wheel still shows its phrases, before the key that
        // sends it. Cutting off the first two characters, "4.", leaves what the chat should
        // receive.
        const std::string slot = Slots(wheel)[3];
        ASSERT_EQ(slot.substr(0, 2), "4.");
        shownSymbols.push_back(slot.substr(2));
        Tap(KeyCode::Alpha4);
        WaitForClosing(wheel);
    }
    // Both lists are in sending order, so round by round the line in the chat must equal the one
    // seen on the wheel.
    const std::vector<std::string> said = Said();
    EXPECT_EQ(said, shownSymbols) << "without the number in front";
    for (const std::string& symbols : said) {
        SCOPED_TRACE(symbols);
        ASSERT_EQ(symbols.back(), '!');
        // Split into characters: the copyright sign takes two bytes.
        std::vector<std::string> drawn;
        // Stopping one short of the end leaves out the closing "!", which has been checked already
        // and is not one of the symbols.
        for (size_t at = 0; at + 1 < symbols.size(); ++at) {
            if ((static_cast<unsigned char>(symbols[at]) & 0xC0) == 0x80) {
                drawn.back() += symbols[at];
            } else {
                drawn.push_back(std::string(1, symbols[at]));
            }
        }
        EXPECT_TRUE(drawn.size() == 4 || drawn.size() == 5);
        for (size_t i = 1; i < drawn.size(); ++i) EXPECT_NE(drawn[i], drawn[i - 1]) << "never twice running";
        for (const std::string& symbol : drawn) EXPECT_NE(std::string("&@%#*$©").find(symbol), std::string::npos);
    }
    // With zero for both arguments no symbol is drawn and just the closing mark is left.
    EXPECT_EQ(EmoteSystem::GetExplitive(0, 0), "!");
}

TEST_F(OneMachineOnlineTest, TheStockAllowsFourAtOnceAndRefillsOneEveryThreeSeconds) {
    const Ref<LobbyPlayer> player = JoinWithKeyboard(Animals::FOX);
    EmoteSystem& wheel = *player->EmoteSystem;
    // Quicker than the wheel's bounce: each sent phrase is waved off at once.
    const auto send = [&] {
        Tap(KeyCode::V);
        Tap(KeyCode::Alpha3);
        Tap(KeyCode::Alpha2);
        if (wheel.State() == State::EmoteSent) wheel.HideEmoteUI();
    };
    // These four have to follow each other quickly: three seconds spent here would put one back in
    // stock, and the next attempt would no longer be refused.
    for (int sent = 0; sent < 4; ++sent) send();
    Tap(KeyCode::V);
    Tap(KeyCode::Alpha3);
    Tap(KeyCode::Alpha2);
    EXPECT_TRUE(shown->Has("Slow down! More emotes in a moment."));
    EXPECT_EQ(wheel.State(), State::SelectingMessage) << "it stays open on the phrases";
    EXPECT_EQ(Said().size(), 4u);
    // The refusal left the wheel open on its phrases, so it is closed by hand and the next V
    // starts from a closed wheel.
    wheel.HideEmoteUI();
    RunSeconds(3);
    Tap(KeyCode::V);
    Tap(KeyCode::Alpha3);
    Tap(KeyCode::Alpha2);
    EXPECT_EQ(wheel.State(), State::EmoteSent);
    EXPECT_EQ(Said().size(), 5u);

    // Thirty seconds at one every three would give ten, so a stock without a ceiling would show
    // here.
    RunSeconds(30);
    EXPECT_EQ(wheel.EmoteLimitRemaining(), EmoteSystem::MaxEmoteStock) << "never more than four";

    // The wait that has begun runs out first.
    GameSettings::GetInstance().MaxEmotesPerMinute = 0;
    RunSeconds(3.5);
    for (int sent = 0; sent < 4; ++sent) send();
    // Seventy seconds is more than a whole minute, so even a rate of one a minute would have put
    // something back by now.
    RunSeconds(70);
    EXPECT_EQ(wheel.EmoteLimitRemaining(), 0) << "none a minute is none ever";
}

TEST_F(OneMachineOnlineTest, APadTriggerFadesTheWheelInAndMustBeLetGoBeforeItOpensAgain) {
    const Ref<LobbyPlayer> player = JoinWithPad(Animals::FOX);
    EmoteSystem& wheel = *player->EmoteSystem;
    VirtualPad& pad = *pads.back();
    // The trigger is pulled only half way, which is already enough to open the wheel and leaves it
    // half opaque. The second that follows gives the fade time to settle.
    pad.Pull(PadTrigger::Left, 0.5f);
    RunSeconds(1);
    EXPECT_EQ(wheel.State(), State::SelectingCategory);
    EXPECT_NEAR(wheel.Opacity(), 0.5f, 0.02f) << "it follows how far the trigger is pulled";
    EXPECT_EQ(Slots(wheel)[0], "Hi & bye") << "no numbers on a pad";
    // With nothing of the player's on the screen, the wheel keeps to the place of their number, with their portrait.
    EXPECT_TRUE(wheel.PortraitShown());

    // A pick with the stick is a push out and a return to the middle, each held for two frames. Up
    // takes the first slot, "Hi & bye"; the push to the left further down takes the fourth, "Back
    // in a minute.".
    pad.Tilt({0, 1}, PadStick::Right);
    RunFrames(2);
    pad.Tilt({0, 0}, PadStick::Right);
    RunFrames(2);
    EXPECT_EQ(wheel.State(), State::SelectingMessage);
    pad.Tilt({-1, 0}, PadStick::Right);
    RunFrames(2);
    pad.Tilt({0, 0}, PadStick::Right);
    RunFrames(2);
    EXPECT_EQ(Said(), (std::vector<std::string>{"Back in a minute."}));

    RunSeconds(1);
    // The trigger has stayed at 0.5 since the start of the test. The same push that picked a
    // category before must now do nothing, until the trigger has gone to 0 and been pulled again.
    pad.Tilt({0, 1}, PadStick::Right);
    RunFrames(2);
    pad.Tilt({0, 0}, PadStick::Right);
    RunFrames(2);
    EXPECT_NE(wheel.State(), State::SelectingMessage) << "the trigger is still held from the last emote";
    pad.Pull(PadTrigger::Left, 0);
    RunFrames(3);
    pad.Pull(PadTrigger::Left, 1);
    RunFrames(3);
    EXPECT_EQ(wheel.State(), State::SelectingCategory);
}

TEST_F(OneMachineOnlineTest, ACouchGameHasNoWheel) {
    // Takes away the lobby that SetUp put in place, before the player joins, which leaves a plain
    // game on one couch.
    Matchmaker::Instance().CurrentLobby = nullptr;
    const Ref<LobbyPlayer> player = JoinWithKeyboard(Animals::FOX);
    Tap(KeyCode::V);
    // Online, a number key opens a closed wheel without V, so both ways in are tried.
    Tap(KeyCode::Alpha1);
    EXPECT_EQ(player->EmoteSystem->State(), State::Nothing);
    EXPECT_FALSE(TouchManager::ShowEmoteButton());
    Tap(KeyCode::T);
    EXPECT_FALSE(GameState::ChatSystem->InChatMode());
}

TEST_F(OneMachineOnlineTest, TheChatLineTakesTheKeyboardUntilReturnOrEscapeGivesItBack) {
    JoinWithKeyboard(Animals::FOX);
    ChatDisplay& chat = *GameState::ChatSystem;
    Tap(KeyCode::T);
    ASSERT_TRUE(chat.InChatMode());
    EXPECT_TRUE(Controller::InputFieldIsActive()) << "the keys type, and move nobody";
    Type("never mind");
    Tap(KeyCode::Escape);
    EXPECT_FALSE(chat.InChatMode());
    EXPECT_FALSE(Controller::InputFieldIsActive()) << "the keyboard is the player's again";
    // Straight after Escape the chat is faint, at about a fifth of full opacity, and not yet gone.
    EXPECT_NEAR(chat.Opacity(), 0.2f, 0.05f);
    // Leaving must also empty the line. Text left in it would come back at the next opening, and
    // "ready?" below would go out with "never mind" in front.
    EXPECT_EQ(chat.InputLine()->inputField->Text(), "");
    EXPECT_TRUE(Said().empty());

    Tap(KeyCode::T);
    Type("ready?");
    Tap(KeyCode::Return);
    EXPECT_FALSE(Controller::InputFieldIsActive());
    EXPECT_EQ(Said(), (std::vector<std::string>{"ready?"}));
    Tap(KeyCode::T);
    Tap(KeyCode::Return);
    EXPECT_EQ(Said().size(), 1u) << "an empty line is not sent";
}

TEST_F(OneMachineOnlineTest, HoldingTheEmoteKeyKeepsTheChatUpAndLettingGoHidesItSoon) {
    JoinWithKeyboard(Animals::FOX);
    ChatDisplay& chat = *GameState::ChatSystem;
    chat.NewChatMessage("hello", EmoteMeanings::CHAT_Text, 1);
    // The line would stay for five seconds. V goes down at 4.5 s, just before that, and at 7.5 s
    // the chat must still be at full opacity. Once V is let go it has 1.2 s to vanish, rather than
    // another five.
    RunSeconds(4.5);
    Hold(KeyCode::V);
    RunSeconds(3);
    EXPECT_EQ(chat.Opacity(), 1) << "past its five seconds, while the key is held";
    Release(KeyCode::V);
    RunSeconds(1.2);
    EXPECT_EQ(chat.Opacity(), 0);
}

TEST_F(OneMachineOnlineTest, TheChatMovesToTheRightWhileTheTabletIsUp) {
    ChatDisplay& chat = *GameState::ChatSystem;
    UiRect& holder = UiRect::Of(*chat.GetObject().FindChild("Holder"));
    const Vec2 left = holder.AnchoredPosition();
    // Shifting mirrors the holder: its pivot goes from the left edge to the right and x changes
    // sign while y stays. A holder at (12, -8), for example, would go to (-12, -8).
    chat.ShiftPosition();
    EXPECT_EQ(holder.Pivot(), Vec2(1, 1));
    EXPECT_EQ(holder.AnchoredPosition(), Vec2(-left.x, left.y));
    // Pivot and offset alone do not prove where the holder stands, since both count from its
    // anchor. Its right edge in the world must lie less than 20 units short of the chat's own, or
    // beyond it.
    EXPECT_GT(holder.WorldRect().max.x, UiRect::Of(chat.GetObject()).WorldRect().max.x - 20);
    chat.UnshiftPosition();
    EXPECT_EQ(holder.AnchoredPosition(), left);
    EXPECT_EQ(holder.Pivot(), Vec2(0, 1));
}

/// A match of one pad player in a game that counts as online.
class EmoteWheelInALevelTest : public MatchTest {
protected:
    // The building phase has to be reached before a test starts, because the cursor that the wheel
    // follows is asked for at once.
    void SetUp() override {
        StartMatch(GameMode::CREATIVE);
        Matchmaker::Instance().CurrentLobby = std::make_shared<PublishedLobby>();
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    }

    /// Whether the wheel's hub stands on the object as the camera sees it.
    static bool StandsOn(const EmoteSystem& wheel, const Object& followed, const Camera& camera) {
        // The wheel is drawn by its canvas's camera and the object by the scene's, so their world
        // positions cannot be compared directly. Each is projected to the screen by its own
        // camera, and less than four pixels apart counts as standing on it.
        const Camera& viewer = *wheel.GetObject().Find<Canvas>()->ViewingCamera();
        const Vec2 hub = Vec2(viewer.WorldToScreen(wheel.Centre().Position()));
        const Vec2 target = Vec2(camera.WorldToScreen(followed.Position()));
        return glm::distance(hub, target) < 4;
    }
};

TEST_F(EmoteWheelInALevelTest, TheWheelTalksOfBuildingAtTheCursorAndOfTheRunAtTheAnimal) {
    EmoteSystem& wheel = *Session().GetLobbyPlayer(1)->EmoteSystem;
    VirtualPad& pad = PadOf(1);
    // Leaves the trigger pulled and the wheel open. The caller has to let go and give the wheel
    // time to close before opening it again, since a held trigger does not reopen it.
    const auto openAt = [&](const std::vector<std::string>& titles, const Object& followed, const char* picture) {
        pad.Pull(PadTrigger::Left, 1);
        RunSeconds(1.2);
        EXPECT_EQ(Slots(wheel), titles);
        EXPECT_FALSE(wheel.PortraitShown()) << "it stands at " << followed.Name();
        EXPECT_TRUE(StandsOn(wheel, followed, *wheel.SceneCamera)) << followed.Name();
        ScreenshotAtBothSizes(picture);
    };
    openAt({"Building", "Info", "Sorry", "Reactions"}, CursorOf(1).GetObject(), "emote_wheel_building");
    pad.Tilt({0, 1}, PadStick::Right);
    RunFrames(2);
    pad.Tilt({0, 0}, PadStick::Right);
    RunSeconds(0.5);
    // Only a category has been picked, and no phrase is sent; letting go of the trigger ends the
    // visit.
    EXPECT_EQ(Slots(wheel), (std::vector<std::string>{"Glue it here!", "More traps!", "Not there!", "Higher!"}));
    pad.Pull(PadTrigger::Left, 0);
    RunSeconds(1.5);

    // With DebugMode on, a press of N moves the match on to the run without a piece being placed.
    // The mode is switched off again straight after the key.
    GameState::DebugMode = true;
    Hold(KeyCode::N);
    RunFrames();
    Release(KeyCode::N);
    GameState::DebugMode = false;
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    RunSeconds(1);
    // A category does not keep its slot between phases: "Info" was on the right while building and
    // is on the left during the run.
    openAt({"Reactions", "Praise", "Sorry", "Info"}, CharacterOf(1).GetObject(), "emote_wheel_run");
    pad.Pull(PadTrigger::Left, 0);
    RunSeconds(1.5);

    // A dead animal is nothing to stand on: the wheel keeps to the place of the player's number, with a portrait.
    CharacterOf(1).KillCharacter("World", false, 0, true);
    RunSeconds(0.2);
    pad.Pull(PadTrigger::Left, 1);
    RunSeconds(1.2);
    EXPECT_TRUE(wheel.PortraitShown());
    const Camera& viewer = *wheel.GetObject().Find<Canvas>()->ViewingCamera();
    const Vec2 hub = Vec2(viewer.WorldToScreen(wheel.Centre().Position()));
    // The hub stands a quarter of the screen's height up, whatever the width does to its x.
    EXPECT_NEAR(hub.y, static_cast<float>(Screen::Height() / 4), 1);
    // A fifth of the way across, or as near as keeps the left-hand slot on the screen.
    const float leftEdge = UiRect::Of(*wheel.Centre().FindChild("Left")).WorldRect().min.x;
    // On the default screen the left slot touches the edge at x = 0, which pushes the hub further
    // right than a fifth of the width.
    EXPECT_NEAR(viewer.WorldToScreen(Vec3(leftEdge, 0, wheel.Centre().Position().z)).x, 0, 1);
    EXPECT_GT(hub.x, static_cast<float>(Screen::Width() / 5));
    ScreenshotAtBothSizes("emote_wheel_dead");
    // At 2560 pixels wide a fifth is 512, which leaves enough room for the left slot, so nothing
    // pushes the hub aside any more.
    Screen::SetSize({2560, 720});
    RunSeconds(0.2);
    const Vec2 wide = Vec2(viewer.WorldToScreen(wheel.Centre().Position()));
    EXPECT_NEAR(wide.x, static_cast<float>(2560 / 5), 1) << "where there is room, the place of the number holds";
    // The screen's size is global, so it has to be put back for the tests that run after this one.
    Screen::SetSize(Screen::DefaultSize);
}

}  // namespace
}  // namespace brambleton
