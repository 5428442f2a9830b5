/*
 * Moves virtual pads and checks which logical keys the gamepad controller presses, holds and
 * releases, and how strongly. The fixture plugs in one pad for each test; the last test adds three
 * more to check that players stay with their pads. Events are read from the global recorder, as
 * words or through Last for values, senders and masks.
 */
#include "game/input/x360_controller.h"

#include "game/core/players/player_manager.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/input/input_fixture.h"

namespace brambleton {
namespace {

class GamepadTest : public InputFixture {
protected:
    VirtualPad& pad = PlugPad();
};

TEST_F(GamepadTest, StickPressesHoldsAndReleasesBeyondItsDeadZone) {
    pad.Tilt({0.15f, 0});
    EXPECT_EQ(NextFrame(), "");
    pad.Tilt({1, 0});
    EXPECT_EQ(NextFrame(), "+Right +OrthoRight");
    EXPECT_EQ(NextFrame(), "Right OrthoRight");
    pad.Tilt({-0.5f, 0});
    // Half a tilt is enough for Left but not for OrthoLeft, and OrthoRight stays down although the
    // stick has crossed to the other side.
    EXPECT_EQ(NextFrame(), "+Left -Right");
    pad.Tilt({0, 1});
    EXPECT_EQ(NextFrame(), "-Left +Up +OrthoUp");
    pad.Tilt({});
    EXPECT_EQ(NextFrame(), "-Up -OrthoRight -OrthoUp") << "an ortho key is let go only at the centre";

    pad.Tilt({0, -1}, PadStick::Right);
    pad.Pull(PadTrigger::Left, 0.24f);
    pad.Pull(PadTrigger::Right, 0.3f);
    EXPECT_EQ(NextFrame(), "+Down2 +OrthoDown2 +RightTrigger");
}

TEST_F(GamepadTest, DiagonalsReachTheCornersOfTheSquare) {
    struct Case {
        bool square;
        Vec2 stick;
        Vec2 rightAndDown;
    };
    // The stick's y points up, so a negative one gives Down a positive value. In the first case
    // both keys reach 1, where the raw stick gives only 0.7072 on each axis.
    const Case cases[] = {{true, {0.7072f, -0.7072f}, {1, 1}},
                          {true, {0.3536f, -0.3536f}, {0.363f, 0.363f}},
                          {false, {0.5f, -0.8f}, {0.5f / 0.7f, 0.8f}}};
    for (const Case& c : cases) {
        GameSettings::GetInstance().newDiagonalMapping = c.square;
        pad.Tilt(c.stick);
        RunFrames();
        EXPECT_NEAR(heard.Last(InputKey::Right).Valuef, c.rightAndDown.x, 0.001);
        EXPECT_NEAR(heard.Last(InputKey::Down).Valuef, c.rightAndDown.y, 0.001);
    }
    // A point on the rim moves outwards until its larger side is 1: 0.6 / 0.8 = 0.75.
    EXPECT_FLOAT_EQ(X360Controller::CircleToSquare({0.6f, 0.8f}).x, 0.75f);
    EXPECT_FLOAT_EQ(X360Controller::CircleToSquare({1, 1}, 4).x, std::sqrt(2.0f)) << "past the rim it stays put";
}

TEST_F(GamepadTest, EachButtonGivesItsKeysInOrder) {
    const std::pair<PadButton, std::string_view> cases[] = {
        {PadButton::Action1, "+Jump +Accept Jump Accept -Jump -Accept"},
        {PadButton::Action2, "+Back +Suicide Back Suicide -Back -Suicide"},
        {PadButton::Action3, "+Sprint Sprint -Sprint"},
        {PadButton::Action4, "+Inventory Inventory -Inventory"},
        {PadButton::Start, "+Start +Pause -Start -Pause"},
        {PadButton::Back, "+Scoreboard Scoreboard -Scoreboard"},
        {PadButton::LeftBumper, "+RotateLeft RotateLeft -RotateLeft"},
        {PadButton::RightBumper, "+RotateRight RotateRight -RotateRight"},
        {PadButton::DpadLeft, "+Left +OrthoLeft +DpadLeft Left OrthoLeft DpadLeft -Left -OrthoLeft -DpadLeft"},
    };
    for (auto [button, expected] : cases) {
        pad.Hold(button);
        // These frames give the press and the hold, and NextFrame adds the release to the same
        // text. Start and Pause have no words for the held frame.
        RunFrames(2);
        pad.Release(button);
        EXPECT_EQ(NextFrame(), expected);
    }
}

TEST_F(GamepadTest, FourPadsKeepTheirPlayersThroughReplugging) {
    const std::array pads{&pad, &PlugPad(), &PlugPad(), &PlugPad()};
    for (VirtualPad* joining : pads) {
        joining->Tap(PadButton::Action1);
        // The sender of the Accept is the controller behind this pad, so the players are numbered
        // in pad order.
        PlayerManager::GetInstance().AddPlayer(heard.Last(InputKey::Accept).Sender);
    }
    heard.Take();
    pads[1]->Tilt({0.5f, 0});
    EXPECT_EQ(NextFrame(), "+Right");
    for (int i : {1, 2}) pads[i]->Unplug();
    EXPECT_EQ(NextFrame(), "-Right") << "or the animal would run on by itself";

    // The pads return in reverse, yet pads[1] must still carry mask 2 and pads[2] mask 4.
    for (int i : {2, 1}) pads[i]->Plug();
    RunFrames();
    for (int i = 0; i < 4; ++i) {
        pads[i]->Tap(PadButton::Action1);
        EXPECT_EQ(heard.Last(InputKey::Jump).PlayerBitMask, 1 << i);
    }
}

}  // namespace
}  // namespace brambleton
