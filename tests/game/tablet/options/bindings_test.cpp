// The keyboard page of the options: every control takes a key and an alternative key of the player's choosing.

#include <map>
#include <string>
#include <vector>

#include "engine/input/keyboard.h"
#include "engine/render/camera.h"
#include "game/core/state/game_state.h"
#include "game/input/keyboard_input.h"
#include "game/menus/pad_player.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/tablet/options/options_fixture.h"
#include "game/tablet/options/tablet_keyboard_binding_button.h"

namespace brambleton {
namespace {

// Drives the keyboard page through its binding buttons and compares three places after a change:
// the live bindings in the game's keyboard input, the main user's save data and the text on the
// button. SetUp opens the page first, so that the buttons can be found under the screen. Rebind
// plays one whole change, while tests that need a half-finished one click and tap by themselves.
// Buttons are picked by their place in the child order, so a new or moved control can shift the
// indices used below.
class BindingsTest : public OptionsTest {
protected:
    void SetUp() override {
        OptionsTest::SetUp();
        GoTo(Options());
        EnterPage("OptionsScreen", "Keyboard");
    }

    static KeyboardInput& Keys() { return *GameState::GetInstance().Keyboard; }
    std::vector<Ref<TabletKeyboardBindingButton>> Buttons() const {
        return Screen("OptionsScreen", "Pages/Keyboard").FindAllInChildren<TabletKeyboardBindingButton>();
    }
    // An empty optional equals no key when compared, not even KeyCode::None, so a control without
    // a binding fails a check instead of passing as unbound.
    static std::optional<KeyCode> Bound(InputKey control, bool alternative) {
        return alternative ? Keys().GetAltKeyBinding(control) : Keys().GetKeyBinding(control);
    }
    static std::optional<KeyCode> Saved(InputKey control, bool alternative) {
        SaveFileData& save = StatTracker::Instance().GetSaveFileDataForMainUser();
        return alternative ? save.GetAltKeyBinding(control) : save.GetKeyBinding(control);
    }
    static std::string Text(const TabletKeyboardBindingButton& button) {
        return button.GetObject().FindChild("Key")->Find<TabletTextLabel>()->text();
    }

    /// Clicks the button as a cursor does, then presses the key.
    void Rebind(TabletKeyboardBindingButton& button, KeyCode key) {
        button.OnClickButton(nullptr);
        RunFrames(2);
        Tap(key);
        RunFrames(3);
    }
};

// Three passes: rebind the buttons one by one, hold down the new keys, then reset. The second pass
// starts after the last rebinding, so it also shows a binding that a later one has overwritten.
TEST_F(BindingsTest, EveryControlAndItsAlternativeTakeNewKeysThatPlayAndTheResetBringsBackTheUsualOnes) {
    // Keys are matched to buttons by index: button 0 takes F1 and button 39 takes KeypadMinus. The
    // forty keys differ from one another, so a button that ends up with its neighbour's key fails.
    const std::vector<KeyCode> fresh{
        KeyCode::F1,      KeyCode::F2,      KeyCode::F3,      KeyCode::F4,         KeyCode::F5,
        KeyCode::F6,      KeyCode::F7,      KeyCode::F8,      KeyCode::F9,         KeyCode::F10,
        KeyCode::F12,     KeyCode::Alpha0,  KeyCode::Alpha1,  KeyCode::Alpha2,     KeyCode::Alpha3,
        KeyCode::Alpha4,  KeyCode::Alpha5,  KeyCode::Alpha6,  KeyCode::Alpha7,     KeyCode::Alpha8,
        KeyCode::Alpha9,  KeyCode::C,       KeyCode::F,       KeyCode::G,          KeyCode::H,
        KeyCode::M,       KeyCode::N,       KeyCode::O,       KeyCode::P,          KeyCode::U,
        KeyCode::X,       KeyCode::Y,       KeyCode::Keypad0, KeyCode::Keypad1,    KeyCode::Keypad3,
        KeyCode::Keypad5, KeyCode::Keypad7, KeyCode::Keypad9, KeyCode::KeypadPlus, KeyCode::KeypadMinus,
    };
    const std::vector<Ref<TabletKeyboardBindingButton>> buttons = Buttons();
    // The loops below read fresh[index] for as many buttons as were found, so a larger count has
    // to stop the test before it reads past the list.
    ASSERT_EQ(buttons.size(), 40U) << "twenty controls, each with a key and an alternative";
    std::map<const TabletKeyboardBindingButton*, std::string> usual;
    for (const auto& button : buttons) usual[button.Get()] = Text(*button);
    EXPECT_EQ(Text(*buttons[0]), "W");

    for (size_t index = 0; index < buttons.size(); ++index) {
        TabletKeyboardBindingButton& button = *buttons[index];
        SCOPED_TRACE(EnumName(button.Input()) + (button.IsAltKey() ? " alt" : ""));
        Rebind(button, fresh[index]);
        EXPECT_FALSE(button.Rebinding());
        EXPECT_EQ(Bound(button.Input(), button.IsAltKey()), fresh[index]);
        EXPECT_EQ(Saved(button.Input(), button.IsAltKey()), fresh[index]);
        EXPECT_EQ(Text(button), TabletKeyboardBindingButton::TextFor(fresh[index]));
        // The new key must land in the same slot of the companion: a main key in its main slot, an
        // alternative key in its alternative slot.
        if (const std::optional<InputKey> companion = KeyboardInput::CompanionOf(button.Input())) {
            EXPECT_EQ(Bound(*companion, button.IsAltKey()), fresh[index]) << "its companion moves along";
        }
    }
    RunFrames(5);
    EXPECT_FALSE(book->FrozenOnPage) << "the page is free again once the last key is in";
    ScreenshotAtBothSizes("options_keyboard_rebound");

    // The new keys play: each holds its control down. Nobody listens meanwhile, so that no key acts on the menus.
    TabletKeyboardConfig& config = *Screen("OptionsScreen", "Pages/Keyboard").Find<TabletKeyboardConfig>();
    Keys().ClearReceivers(false);
    for (size_t index = 0; index < buttons.size(); ++index) {
        const TabletKeyboardBindingButton& button = *buttons[index];
        SCOPED_TRACE(EnumName(button.Input()));
        // The key is released again and two frames pass before the next one goes down, so that a
        // pressed control owes it to its own key and not to the previous one.
        Hold(fresh[index]);
        RunFrames(2);
        EXPECT_TRUE(Keys().RelatedInputKeyPressed(button.Input()));
        Release(fresh[index]);
        RunFrames(2);
    }
    EXPECT_EQ(Keys().GetKeyBinding(InputKey::Accept), Keys().GetKeyBinding(InputKey::Jump)) << "Accept follows Jump";

    config.OnClickReset(nullptr);
    RunFrames(2);
    for (const auto& button : buttons) EXPECT_EQ(Text(*button), usual[button.Get()]);
    EXPECT_EQ(Keys().GetKeyBinding(InputKey::Up), KeyCode::W);
    EXPECT_EQ(Saved(InputKey::Up, false), KeyCode::W);
}

TEST_F(BindingsTest, EscCancelsMouseButtonsAreNotTakenAndOfTwoKeysTheLowerWins) {
    TabletKeyboardBindingButton& jump = *Buttons()[8];
    ASSERT_EQ(jump.Input(), InputKey::Jump);
    jump.OnClickButton(nullptr);
    RunFrames(2);
    EXPECT_EQ(Text(jump), "...?");
    ScreenshotAtBothSizes("options_keyboard_waiting");
    EXPECT_TRUE(jump.Rebinding()) << "still waiting for a key";
    Tap(KeyCode::Escape);
    RunFrames(3);
    EXPECT_FALSE(jump.Rebinding());
    EXPECT_EQ(Bound(InputKey::Jump, false), KeyCode::Space);
    EXPECT_EQ(Text(jump), "Space");

    jump.OnClickButton(nullptr);
    RunFrames(2);
    // The refused mouse button leaves the wait open, which is why K and G can follow without a
    // second click.
    Tap(KeyCode::MouseLeft);
    RunFrames(3);
    EXPECT_TRUE(jump.Rebinding()) << "a mouse button is no key to bind";
    // Both keys go down before a frame runs, so the button meets them together. K is held first
    // and G is still expected: the order of the calls does not decide.
    Hold(KeyCode::K);
    Hold(KeyCode::G);
    RunFrames(3);
    Release(KeyCode::K);
    Release(KeyCode::G);
    RunFrames(3);
    EXPECT_EQ(Bound(InputKey::Jump, false), KeyCode::G);

    // A key that another control has stays with both.
    Rebind(jump, KeyCode::E);
    EXPECT_EQ(Bound(InputKey::Jump, false), KeyCode::E);
    EXPECT_EQ(Bound(InputKey::RotateRight, false), KeyCode::E);

    // Clicking another button cancels this one.
    jump.OnClickButton(nullptr);
    RunFrames(2);
    Buttons()[0]->OnClickButton(nullptr);
    RunFrames(3);
    EXPECT_FALSE(jump.Rebinding());
    EXPECT_TRUE(Buttons()[0]->Rebinding());
    Tap(KeyCode::Escape);
    RunFrames(3);
}

TEST_F(BindingsTest, DeleteUnbindsOnlyUnderTheKeyboardPlayersCursor) {
    TabletKeyboardBindingButton& zoom = *Buttons()[20];
    ASSERT_EQ(zoom.Input(), InputKey::Zoom);
    Tap(KeyCode::Delete);
    RunFrames(2);
    EXPECT_EQ(Bound(InputKey::Zoom, false), KeyCode::Z) << "no cursor is over it";

    // A pad player's cursor over the button: Delete is the keyboard player's key, not theirs.
    PlugPad();
    const Ref<PickCursor> padCursor = SeatPadPlayer(*book);
    RunFrames(2);
    // Where the keyboard player's cursor points at the button, the pad player's now points, and the mouse moves off.
    const Camera* camera = book->UiCamera ? book->UiCamera.Get() : Camera::Main();
    const Ref<PickCursor> keyboardCursor = book->Cursors().front();
    MoveMouse(Vec2(camera->WorldToScreen(zoom.GetObject().Position())));
    RunFrames(10);
    const Vec3 pointed = keyboardCursor->cursorPoint->Position();
    MoveMouse(Vec2(camera->WorldToScreen(Screen("OptionsScreen", "Pages/Keyboard/Heads").Position())));
    // The tip is the offset from the cursor's object to its pointing end. With a tip of (1, -2, 0)
    // and a target of (5, 5, 0), the object goes to (4, 7, 0) and the end lands on the target.
    const Vec3 tip = padCursor->cursorPoint->Position() - padCursor->GetObject().Position();
    padCursor->GetObject().SetPosition(pointed - tip);
    RunFrames(10);
    // Without this the next check could pass for the wrong reason, since Delete also leaves the
    // binding alone when no cursor is over the button.
    ASSERT_EQ(zoom.TrackedCursors().size(), 1U) << "only the pad player's cursor is over the button";
    Tap(KeyCode::Delete);
    RunFrames(2);
    EXPECT_EQ(Bound(InputKey::Zoom, false), KeyCode::Z);
    EXPECT_EQ(Text(zoom), "Z");
    // The pad cursor leaves before the mouse returns, so that the last Delete can be put down to
    // the keyboard player's cursor.
    padCursor->GetObject().SetPosition(Screen("OptionsScreen", "Pages/Keyboard/Heads").Position() - tip);
    RunFrames(10);

    MoveMouse(Vec2(camera->WorldToScreen(zoom.GetObject().Position())));
    RunFrames(10);
    ASSERT_FALSE(zoom.TrackedCursors().empty()) << "the keyboard player's cursor is over the button";
    Tap(KeyCode::Delete);
    RunFrames(2);
    // The cleared binding must hold None as a value, live and saved. Its label of plain dots
    // differs from the "...?" of a button that is waiting for a key.
    EXPECT_EQ(Bound(InputKey::Zoom, false), KeyCode::None);
    EXPECT_EQ(Saved(InputKey::Zoom, false), KeyCode::None);
    EXPECT_EQ(Text(zoom), "...");
}

}  // namespace
}  // namespace brambleton
