/*
 * Drives the keyboard, mouse, touches, text input and pads with simulated events and reads back
 * what the game would see. The fixture's calls only queue key, pointer and pad changes; RunFrames
 * makes them visible, so the number of frames between calls is part of each test. Typed text is
 * the exception and is read without running a frame.
 */
#include <gmock/gmock.h>

#include "engine/input/input_devices.h"
#include "engine/input/mouse.h"
#include "engine/input/text_input.h"
#include "engine/input/touches.h"
#include "engine/system/scope_exit.h"
#include "support/engine_test.h"

namespace brambleton {
namespace {

using InputTest = EngineTest;
using testing::ElementsAre;

TEST_F(InputTest, TapInsideOneFrameIsAPressAndThenARelease) {
    for (KeyCode key : {KeyCode::Space, KeyCode::MouseRight}) {
        Hold(key);
        Release(key);
        RunFrames();
        // The release came before any frame ran, yet this frame still shows the key held; the
        // release is kept for the next one.
        EXPECT_TRUE(Keyboard::WentDown(key) && Keyboard::IsHeld(key));
        RunFrames();
        EXPECT_TRUE(Keyboard::WentUp(key) && !Keyboard::IsHeld(key));
        RunFrames();
        EXPECT_FALSE(Keyboard::WentUp(key));
    }
}

TEST_F(InputTest, HeldKeysStayHeldWhileOthersComeAndGoAndEveryWaitingChangeShows) {
    using enum KeyCode;
    Hold(A);
    RunFrames();
    EXPECT_THAT(Keyboard::KeysDown(), ElementsAre(A));
    RunFrames(3);
    EXPECT_TRUE(Keyboard::IsHeld(A) && !Keyboard::WentDown(A));
    EXPECT_THAT(Keyboard::KeysDown(), ElementsAre());

    Hold(B);
    Release(A);
    RunFrames();
    EXPECT_THAT(Keyboard::KeysDown(), ElementsAre(B));
    EXPECT_TRUE(Keyboard::WentUp(A));
    RunFrames();
    EXPECT_TRUE(!Keyboard::IsHeld(A) && !Keyboard::WentUp(A) && Keyboard::IsHeld(B));

    // Each change waits its turn, over as many frames as it takes; a stall of many taps stands for one.
    Hold(C);
    Release(C);
    Hold(D);
    Release(D);
    Hold(D);
    for (int tap = 0; tap < 3; ++tap) {
        Hold(A);
        Release(A);
    }
    Release(B);
    // Columns are A, C, D and B. Each key queues on its own: C's press and D's first press share
    // frame one, and D's three changes take frames one to three. A's three taps would need six
    // frames, but show as one press and one release.
    const bool heldInTurn[][4] = {{true, true, true, false},
                                  {false, false, false, false},
                                  {false, false, true, false},
                                  {false, false, true, false}};
    for (const auto& [a, c, d, b] : heldInTurn) {
        RunFrames();
        EXPECT_EQ(Keyboard::IsHeld(A), a);
        EXPECT_EQ(Keyboard::IsHeld(C), c);
        EXPECT_EQ(Keyboard::IsHeld(D), d);
        EXPECT_EQ(Keyboard::IsHeld(B), b);
        EXPECT_EQ(Keyboard::AnyHeld(), a || c || d || b);
    }
    // D went down a frame earlier, so by now it is merely held.
    EXPECT_THAT(Keyboard::KeysDown(), ElementsAre());

    Release(D);
    RunFrames();
    // A key let go in this frame still counts here, for one frame longer than AnyHeld reports it.
    EXPECT_TRUE(!Keyboard::AnyHeld() && Keyboard::AnyHeldOrLetGo());
    RunFrames();
    EXPECT_FALSE(Keyboard::AnyHeldOrLetGo());
}

TEST_F(InputTest, KeysHaveTheNumbersThatSavesStore) {
    // Pressed from the highest code to the lowest, while the expected list rises from Tab (9) to
    // LeftShift (304), so KeysDown must sort by code.
    for (int code : {304, 276, 273, 271, 265, 256, 127, 119, 49, 9}) Hold(static_cast<KeyCode>(code));
    RunFrames();
    using enum KeyCode;
    EXPECT_THAT(Keyboard::KeysDown(),
                ElementsAre(Tab, Alpha1, W, Delete, Keypad0, Keypad9, KeypadEnter, UpArrow, LeftArrow, LeftShift));
    EXPECT_EQ(EnumName(LeftShift), "LeftShift");
    // Codes that belong to no key must answer false.
    for (int code : {-5, 0, 509}) EXPECT_FALSE(Keyboard::IsHeld(static_cast<KeyCode>(code)));
}

TEST_F(InputTest, MouseMotionAndWheelLastOneFrame) {
    // Sets a starting point, so that the next frame's motion is (110, 70) - (100, 50) = (10, 20).
    MoveMouse({100, 50});
    RunFrames();
    MoveMouse({110, 70});
    TurnWheel(-1);
    RunFrames();
    EXPECT_EQ(Mouse::Position(), Vec2(110, 70));
    EXPECT_EQ(Mouse::Motion(), Vec2(10, 20));
    EXPECT_EQ(Mouse::Wheel(), -1);
    RunFrames();
    EXPECT_EQ(Mouse::Motion(), Vec2(0));
    EXPECT_EQ(Mouse::Wheel(), 0);
}

TEST_F(InputTest, FirstFingerIsAlsoThePointer) {
    TouchAt({320, 180}, 7);
    TouchAt({960, 540}, 8);
    Lift(8);
    RunFrames();
    // The second finger was lifted before any frame ran, but must still appear once as a touch
    // that went down.
    ASSERT_EQ(Touches::All().size(), 2u);
    EXPECT_TRUE(Touches::All()[1].contact.WentDown());
    EXPECT_EQ(Mouse::Position(), Vec2(320, 180));
    EXPECT_TRUE(Mouse::IsFinger() && Keyboard::WentDown(KeyCode::MouseLeft));
    RunFrames(2);
    EXPECT_EQ(Touches::All().size(), 1u);
    EXPECT_TRUE(Keyboard::IsHeld(KeyCode::MouseLeft));
}

TEST_F(InputTest, MouseActingAsAFingerTouchesOnlyWhileItsButtonIsDown) {
    Touches::SetMouseActsAsFinger(true);
    // The setting is static and would reach later tests; this puts it back even when an ASSERT
    // leaves the test early.
    ScopeExit restoring([] { Touches::SetMouseActsAsFinger(false); });
    MoveMouse({200, 100});
    RunFrames();
    EXPECT_TRUE(Touches::All().empty());
    Hold(KeyCode::MouseLeft);
    MoveMouse({260, 100});
    RunFrames();
    ASSERT_EQ(Touches::All().size(), 1u);
    // The touch starts where the button went down, at x = 200, not where the frame found the
    // mouse: 260 - 200 = 60.
    EXPECT_EQ(Touches::All()[0].position - Touches::All()[0].start, Vec2(60, 0));
}

TEST_F(InputTest, TypingArrivesInOrderAndOnlyWhileAsked) {
    Type("early");
    TextInput::Begin();
    EXPECT_TRUE(TextInput::Edits().empty());
    Hold(KeyCode::V);
    Hold(KeyCode::LeftControl);
    Hold(KeyCode::A);
    Type("é");
    // V alone makes no edit, as key presses are not text; Control with A makes one, and the typed
    // letter the other.
    ASSERT_EQ(TextInput::Edits().size(), 2u);
    EXPECT_EQ(TextInput::Edits()[0].kind, TextEdit::Kind::SelectAll);
    EXPECT_EQ(TextInput::Edits()[1].text, "é");
}

TEST_F(InputTest, PadReportsItsStyleSticksAndTriggers) {
    VirtualPad& pad = PlugPad(InputDevice::Style::PlayStation);
    const Ref<InputDevice> device = InputDevices::All().at(0);
    EXPECT_EQ(device->GetStyle(), InputDevice::Style::PlayStation);
    EXPECT_NEAR(device->Trigger(PadTrigger::Left), 0, 0.001);

    pad.Tilt({0, 1});
    pad.Tilt({-0.5f, 0}, PadStick::Right);
    pad.Pull(PadTrigger::Right, 0.75f);
    RunFrames();
    EXPECT_EQ(device->Direction(), Vec2(0, 1));
    EXPECT_NEAR(device->Stick(PadStick::Right).x, -0.5, 0.001);
    EXPECT_NEAR(device->Trigger(PadTrigger::Right), 0.75, 0.001);

    pad.Hold(PadButton::DpadLeft);
    RunFrames();
    // The stick is still tilted to (0, 1), so the D-pad replaces it; adding the two would give
    // (-1, 1).
    EXPECT_EQ(device->Direction(), Vec2(-1, 0));
}

TEST_F(InputTest, UnpluggedPadLetsGoAndComesBackAsItself) {
    VirtualPad& first = PlugPad();
    VirtualPad& second = PlugPad();
    // A copy, so the devices can still be asked about their buttons once the list is empty.
    const auto before = InputDevices::All();
    ASSERT_EQ(before.size(), 2u);
    first.Hold(PadButton::Action1);
    RunFrames();
    EXPECT_TRUE(before[0]->Button(PadButton::Action1).WentDown());
    EXPECT_FALSE(before[1]->Button(PadButton::Action1).IsHeld());

    first.Unplug();
    second.Unplug();
    RunFrames();
    EXPECT_TRUE(InputDevices::All().empty());
    EXPECT_TRUE(before[0]->Button(PadButton::Action1).WentUp());

    second.Plug();
    first.Plug();
    RunFrames();
    // The list follows the order of plugging in, and a returning pad gets its former device object
    // back.
    EXPECT_THAT(InputDevices::All(), ElementsAre(before[1], before[0]));
}

}  // namespace
}  // namespace brambleton
