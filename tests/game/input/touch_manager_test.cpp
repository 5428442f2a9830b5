/*
 * Plays the on-screen controls with numbered fingers and checks that their events arrive as the
 * keyboard's. PlaceOf turns a control's name into the screen point to touch, so the tests need not
 * know where the layout puts its buttons. The last test turns the controls off and checks when the
 * main player counts as a touch player.
 */
#include "game/input/touch/touch_manager.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/input/input_fixture.h"

namespace brambleton {
namespace {

class TouchTest : public InputFixture {
protected:
    // The layout has a member initializer, so it exists before this body turns the controls on,
    // and the base class has already waited for the assets.
    TouchTest() {
        keyboard.AddPlayer(2);
        TouchManager::SetControlsEnabled(true);
        RunFrames(3);
        heard.Take();
    }

    // Projects through the layout's own camera as the screen is now, so a place must be asked for
    // again after a resize.
    Vec2 PlaceOf(std::string_view control) const {
        return layout->FindChild("Camera")->Find<Camera>()->WorldToScreen(layout->FindChild(control)->Position());
    }

    Ref<Object> layout = Template<>("input/touch_controls").Instantiate();
};

TEST_F(TouchTest, StickAndButtonsPlayAsTheKeyboardsPlayerAndTheMouseIsLeftOut) {
    TouchAt({200, 200}, 1);
    EXPECT_EQ(NextFrame(), "");
    // The first touch only set the stick's centre; 200 pixels to the right of it presses Right.
    TouchAt({400, 200}, 1);
    TouchAt(PlaceOf("Sprint"), 2);
    EXPECT_EQ(NextFrame(), "+Right +OrthoRight +Sprint");

    TouchAt(PlaceOf("Jump"), 2);
    RunFrames();
    EXPECT_EQ(heard.Last(InputKey::Jump).Sender, &keyboard);
    EXPECT_EQ(heard.Last(InputKey::Jump).PlayerBitMask, 2);
    // Finger 2 slid from Sprint to Jump and now holds both.
    EXPECT_EQ(heard.Take(), "Right OrthoRight +Jump +Accept Sprint");

    Lift(1);
    Lift(2);
    TurnWheel(1);
    EXPECT_EQ(NextFrame(), "-Right -OrthoRight -Jump -Accept -Sprint");
}

TEST_F(TouchTest, DisablingLetsGoOfEverythingAndMayKeepTheStartButton) {
    int notices = 0;
    TouchManager::OnTouchControlsEnabledChanged.Connect(heard, [&](bool) { ++notices; });
    TouchAt({900, 600}, 0);  // The first finger is the pointer once the controls are off.
    Lift(0);
    TouchAt(PlaceOf("Inventory"), 1);
    TouchAt(PlaceOf("Start"), 2);
    EXPECT_EQ(NextFrame(), "+Inventory +Start +Pause");

    TouchManager::ForceShowStartButton(true);
    TouchManager::SetControlsEnabled(false);
    TouchManager::SetControlsEnabled(false);
    EXPECT_EQ(notices, 2);
    RunFrames(3);
    // Neither finger has been lifted, so these releases come from turning the controls off.
    EXPECT_TRUE(heard.Last(InputKey::Inventory).IsRelease());
    EXPECT_TRUE(heard.Last(InputKey::Pause).IsRelease()) << "the finger that stays on it does not press it again";

    Lift(2);
    RunFrames();
    TouchAt(PlaceOf("Start"), 2);
    TouchAt(PlaceOf("Sprint"), 3);
    RunFrames();
    EXPECT_TRUE(heard.Last(InputKey::Pause).IsPress());
    // Only the start button was kept, so Sprint was never heard and Last has nothing to return.
    EXPECT_THROW(heard.Last(InputKey::Sprint), std::runtime_error);
}

TEST_F(TouchTest, EmoteButtonTurnsTheStickIntoTheSecondStick) {
    TouchManager::SetShowEmoteButton(true);
    TapScreen(PlaceOf("Emote"));
    // The trigger stays on after the finger is gone, and the stick below depends on that.
    EXPECT_EQ(heard.Take(), "+LeftTrigger LeftTrigger");
    TouchAt({200, 200});
    TouchAt({200, 400});
    EXPECT_EQ(NextFrame(), "+Up2 +OrthoUp2 LeftTrigger");

    TouchManager::ReleaseEmoteButton();
    EXPECT_EQ(NextFrame(), "Up2 OrthoUp2 -LeftTrigger");
    // The stick changes back one frame after the trigger is let go, without the finger moving.
    EXPECT_EQ(NextFrame(), "+Up +OrthoUp -Up2 -OrthoUp2");
}

TEST_F(TouchTest, RotateButtonsWorkOnlyInTheirLayoutAtAnyAspect) {
    Spawn(R"(<object name="Sky"><Camera background="#a8dcf0"/></object>)");
    TapScreen(PlaceOf("Rotate Left"));
    EXPECT_EQ(heard.Take(), "");

    TouchManager::SetShowRotationButtonLayout(true);
    TouchManager::UpdateRotationText("Rotate");
    TouchManager::SetShowEmoteButton(true);
    for (IVec2 size : {IVec2(960, 720), IVec2(1680, 720)}) {
        Screen::SetSize(size);
        RunFrames();
        EXPECT_GT(PlaceOf("Rotate Right").x, size.x - 100);
        TapScreen(PlaceOf("Rotate Right"));
        EXPECT_EQ(heard.Take(), "+RotateRight -RotateRight");
    }
    TouchAt({300, 350});
    TouchAt({340, 360});
    RunFrames();
    Screenshot("touch_controls");
}

TEST_F(TouchTest, OnlyAFingerJoiningMakesATouchPlayer) {
    TouchManager::SetControlsEnabled(false);
    auto joinsAsTouch = [](bool keyboardLeads) {
        TouchManager::OnMainControllerChanged(keyboardLeads);
        return TouchManager::MainPlayerUsesTouch();
    };
    Click({600, 300});
    EXPECT_FALSE(joinsAsTouch(true));
    TapScreen({600, 300});
    EXPECT_TRUE(joinsAsTouch(true));
    EXPECT_FALSE(joinsAsTouch(false));
    Tap(KeyCode::Space);
    EXPECT_FALSE(joinsAsTouch(true));
    // A start in touch mode counts as touch before any finger has come down.
    Boot({.touch = true});
    EXPECT_TRUE(joinsAsTouch(true));
}

}  // namespace
}  // namespace brambleton
