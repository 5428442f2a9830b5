/*
 * Feeds raw keys, mouse and wheel to the keyboard controller and checks the logical events that
 * the global recorder hears. NextFrame returns everything heard since the last Take, so an
 * expectation covers all the input since the one before it. The last two tests lend the keys to
 * text fields and check how the lock is passed on and given back.
 */
#include "engine/ui/text_field.h"
#include "game/input/input_fixture.h"

namespace brambleton {
namespace {

using KeyboardInputTest = InputFixture;

TEST_F(KeyboardInputTest, TwoKeysOfOneDirectionPressOnceAndReleaseOnce) {
    Hold(KeyCode::W);
    EXPECT_EQ(NextFrame(), "+Up +OrthoUp");
    // Both keys feed Up, so the second one is no new press and the first may go without a release;
    // letting go of the last one ends it.
    Hold(KeyCode::UpArrow);
    EXPECT_EQ(NextFrame(), "Up OrthoUp");
    Release(KeyCode::W);
    EXPECT_EQ(NextFrame(), "Up OrthoUp");
    Release(KeyCode::UpArrow);
    EXPECT_EQ(NextFrame(), "-Up -OrthoUp");
    EXPECT_EQ(NextFrame(), "");
}

TEST_F(KeyboardInputTest, TapInsideOneFrameIsReleasedInTheNext) {
    Hold(KeyCode::Space);
    // Press and release fall into one frame, and the release waits so that receivers see the key
    // down for a frame.
    Release(KeyCode::Space);
    EXPECT_EQ(NextFrame(), "+Jump +Accept");
    EXPECT_EQ(NextFrame(), "-Jump -Accept");
}

TEST_F(KeyboardInputTest, AcceptAndBackFollowJumpAndSuicideWhateverASaveSays) {
    EXPECT_EQ(keyboard.GetAltKeyBinding(InputKey::Accept), KeyCode::None);
    EXPECT_EQ(keyboard.GetAltKeyBinding(InputKey::Esc), std::nullopt);

    const KeyBinding saved[] = {{InputKey::Jump, KeyCode::X}, {InputKey::Suicide, KeyCode::C},
                                {InputKey::Left, KeyCode::F}, {InputKey::Accept, KeyCode::Return},
                                {InputKey::Back, KeyCode::N}, {InputKey::NoKey, KeyCode::N},
                                {InputKey{900}, KeyCode::N},  {InputKey::Zoom, KeyCode{900}}};
    keyboard.ApplyBindings(saved, {});
    for (KeyCode key : {KeyCode::X, KeyCode::C, KeyCode::F, KeyCode::N, KeyCode::Return}) Hold(key);
    // X gives Jump and Accept, C gives Suicide and Back, and Return still gives Start. The entries
    // numbered 900 must not stop the others from being applied. The words do not follow the order
    // in which the keys were held.
    EXPECT_EQ(NextFrame(), "+Left +OrthoLeft +Jump +Suicide +Start +Accept +Back");
}

TEST_F(KeyboardInputTest, PointerIsOnWhileItMovesOrRestsAtAnEdge) {
    MoveMouse({600, 300});
    EXPECT_EQ(NextFrame(), "+ChangeMode");
    EXPECT_EQ(keyboard.GetVector(true), Vec2(600, 300));
    EXPECT_EQ(NextFrame(), "-ChangeMode");

    MoveMouse({10, 300});
    RunFrames(5);
    // A mode that stays on is not reported again, so five frames at the edge give a single word.
    EXPECT_EQ(heard.Take(), "+ChangeMode");
    EventRecorder newcomer;
    keyboard.AddReceiver(&newcomer);
    Hold(KeyCode::D);
    RunFrames();
    // The newcomer is first told of the mode that was already on; then D presses Right and ends
    // the mode.
    EXPECT_EQ(newcomer.Take(), "+ChangeMode +Right +OrthoRight -ChangeMode");
    EXPECT_EQ(keyboard.GetVector(true), Vec2(1, 0));
}

TEST_F(KeyboardInputTest, AClickOfAStillMouseIsAimedWhereThePointerIs) {
    MoveMouse({600, 300});
    RunFrames(3);
    EXPECT_FALSE(keyboard.IsUsingPosition()) << "a still pointer away from the edges rests";
    heard.Take();

    Hold(KeyCode::MouseLeft);
    // ChangeMode comes before Accept, so a receiver knows to aim by position when the click
    // arrives.
    EXPECT_EQ(NextFrame(), "+ChangeMode +Accept");
    EXPECT_TRUE(keyboard.IsUsingPosition());
    EXPECT_EQ(keyboard.GetVector(true), Vec2(600, 300));
    EXPECT_EQ(NextFrame(), "Accept") << "it stays on while the button is held";
    Release(KeyCode::MouseLeft);
    EXPECT_EQ(NextFrame(), "-Accept -ChangeMode");
}

TEST_F(KeyboardInputTest, MouseButtonsAndWheelAreLogicalKeys) {
    Tap(KeyCode::MouseRight);
    EXPECT_EQ(heard.Take(), "+Back +Suicide -Back -Suicide");
    TurnWheel(-1);
    EXPECT_EQ(NextFrame(), "+RotateLeft -RotateLeft");
    Tap(KeyCode::MouseLeft);
    EXPECT_EQ(heard.Take(), "+ChangeMode +Accept -Accept");
}

TEST_F(KeyboardInputTest, TextFieldHoldsTheKeysUntilItsEditingEnds) {
    const Ref<TextField> field =
        Spawn(R"(<object name="Field"><Label/><TextField label="."/></object>)")->Find<TextField>();
    std::string entered;
    Controller::LockInputField(*field, [&](const std::string& text) { entered = text; });
    Tap(KeyCode::W);
    Type("wow");
    Hold(KeyCode::Return);
    RunFrames();
    EXPECT_EQ(entered, "wow");
    EXPECT_FALSE(Controller::InputFieldIsActive());
    // Nothing has been taken since the fixture was built, so the empty answer also covers the tap
    // of W and the typing.
    EXPECT_EQ(NextFrame(), "") << "the frame after the editing is skipped";
    EXPECT_TRUE(Controller::InputFieldWasActiveRecently());
    EXPECT_EQ(NextFrame(), "Start") << "the key that ended the editing is never a press";
    EXPECT_TRUE(Controller::InputFieldWasActiveRecently());
    RunFrames();
    EXPECT_FALSE(Controller::InputFieldWasActiveRecently());
}

TEST_F(KeyboardInputTest, LockingASecondFieldEndsTheFirstAndKeepsTheLock) {
    constexpr std::string_view xml = R"(<object name="Field"><Label/><TextField label="."/></object>)";
    const Ref<TextField> first = Spawn(xml)->Find<TextField>();
    const Ref<TextField> second = Spawn(xml)->Find<TextField>();
    int endings = 0;
    // Locking the same field again must not count as an ending of its own: one ending is expected
    // in all.
    for (int i = 0; i < 2; ++i) Controller::LockInputField(*first, [&](const std::string&) { ++endings; });
    Controller::LockInputField(*second, {});
    EXPECT_EQ(endings, 1);
    EXPECT_TRUE(Controller::InputFieldIsActive() && second->IsFocused());
}

}  // namespace
}  // namespace brambleton
