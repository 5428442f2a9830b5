/*
 * Enters cheat codes and checks what each one sets off, at three levels. The listener tests read
 * the key lists out of the template and pass input events straight to the listener, the pad test
 * goes through a plugged in virtual pad, and the last test runs the matching of a single code on
 * its own.
 */
#include "game/input/cheat_listener.h"

#include "engine/system/scope_exit.h"
#include "game/core/events/save_events.h"
#include "game/core/state/game_state.h"
#include "support/engine_test.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

using InputKey = InputEvent::InputKey;

class CheatListenerTest : public SceneTest, public Tracked, public IGameEventListener {
protected:
    CheatListenerTest() {
        GameEventManager::ChangeListener<CheatExtraRespawnsEvent, CheatUnlockEvent, CheatUnlockHalfEvent,
                                         OneUnlockMaker, CheatRandomGamePlayedEvent>(this, true);
    }

    // Events are joined as text, so an exact comparison also catches a second event, and an empty
    // string means that none came.
    void handleEvent(const GameEvent& event) override { heard += event.ToString(); }

    /// Enters a code of the template as a pad would, with repeats, releases and other keys, and tells what came of it.
    std::string Enter(std::string_view codeName) {
        // The code is looked up by its field name, so the test follows whatever keys the template
        // holds. The address carries no type, so the name must be that of a CheatCode field for
        // the cast to hold.
        const auto* code = static_cast<CheatListener::CheatCode*>(Fields::Of(*listener).Find(codeName)->address);
        for (InputKey key : code->Buttons) {
            // Of these four events the first is the real press of the wanted key. The other key,
            // the repeat and the release must neither advance the code nor break it.
            for (InputEvent event : {InputEvent(1, key, true, true), InputEvent(1, InputKey::Accept, true, true),
                                     InputEvent(1, key, true, false), InputEvent(1, key, false, true)}) {
                listener->ReceiveEvent(event);
            }
        }
        // Hands back what was heard and empties it, so each call reports its own code alone.
        return std::exchange(heard, "");
    }

    Ref<CheatListener> listener = Template<CheatListener>("CheaterTemplate").Instantiate();
    std::string heard;
};

TEST_F(CheatListenerTest, PlayerCodesWorkForEveryoneAndAgain) {
    EXPECT_EQ(Enter("ExtraRespawnsCode"), "GameEvent.CheatExtraRespawnsEvent");
    EXPECT_EQ(Enter("EasyUnlockCode"), "GameEvent.CheatUnlockEvent");
    EXPECT_EQ(Enter("HalfUnlockCode"), "GameEvent.CheatUnlockHalfEvent");
    // The same code entered again must work, so finishing it has to start its progress over.
    EXPECT_EQ(Enter("HalfUnlockCode"), "GameEvent.CheatUnlockHalfEvent");
}

TEST_F(CheatListenerTest, DeveloperCodesNeedAccess) {
    // DebugMode is static and outlives the test, so it is put back on every way out, a failed
    // check included.
    ScopeExit restore([] { GameState::DebugMode = false; });
    EXPECT_EQ(Enter("UnlockCode"), "");

    // Access is switched on through the field table, with the value parsed from text. The code
    // that gave nothing above now sends its event.
    const Field access = *Fields::Of(*listener).Find("debugAllowed");
    access.Assign(access.Parse("true"));
    EXPECT_EQ(Enter("UnlockCode"), "GameEvent.CheatUnlockEvent");
    EXPECT_EQ(Enter("OneUnlocker"), "GameEvent.OneUnlockMaker");
    EXPECT_EQ(Enter("AddGamePlayedOnRandomUnlockedMap"), "GameEvent.CheatRandomGamePlayedEvent");
    // These two codes are checked by the flag they switch on and off, so the text that Enter
    // returns is not used.
    Enter("DebugModeEnabler");
    EXPECT_TRUE(GameState::DebugMode);
    Enter("DebugNoSpecialUI");
    EXPECT_FALSE(GameState::DebugMode);
}

using CheatPadTest = EngineTest;

TEST_F(CheatPadTest, CodeCanBeEnteredOnAPad) {
    ExpectedLog unlocked("Half of Stuff Unlocked");
    GameState::GetInstance();
    VirtualPad& pad = PlugPad();
    RunFrames(10);
    using enum PadButton;
    for (PadButton button :
         {DpadRight, DpadUp, DpadLeft, DpadDown, RightBumper, Action3, LeftBumper, Action3, DpadDown, Action1}) {
        pad.Tap(button);
    }
    EXPECT_EQ(unlocked.Count(), 1);
}

TEST(CheatCodeTest, RestartsOnItsFirstKeyOnly) {
    // A wrong key drops the progress but may itself count as the first key. With three Jumps the
    // third starts over at 1, so Sprint comes too early; a fourth Jump makes it 2, and Sprint
    // completes the code. Up matches nothing and leaves 0, so the single Jump after it is not
    // enough.
    const std::pair<std::string_view, bool> cases[] = {{"Jump Jump Sprint", true},
                                                       {"Jump Jump Jump Sprint", false},
                                                       {"Jump Jump Jump Jump Sprint", true},
                                                       {"Jump Up Jump Sprint", false}};
    for (auto [presses, completes] : cases) {
        // Parsed anew for each case, since progress and Activated are kept in the code object.
        auto code = CheatListener::CheatCode::Parse("Jump Jump Sprint");
        for (InputKey key : CheatListener::CheatCode::Parse(presses).Buttons) code.TryCheat(key);
        EXPECT_EQ(code.Activated, completes) << presses;
    }
}

}  // namespace
}  // namespace brambleton
