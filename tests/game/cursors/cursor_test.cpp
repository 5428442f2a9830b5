/*
 * Drives cursors with simulated keys, pads and a mouse, runs frames, and checks where they went,
 * which hooks they called and how they look. The fixture seats a cursor with a controller. Tests
 * of movement use a plain pick cursor, while tests of presses and turns use a subclass that logs
 * its hooks, so that the order of the calls can be compared as one string. Input shows its effect
 * only once frames have run, so readings follow a run of frames.
 */
#include "engine/render/sprite.h"
#include "game/core/events/match_events.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/cursor_fixture.h"
#include "game/input/controller_monitor.h"
#include "game/pieces/placeable.h"

namespace brambleton {
namespace {

class TalkativeCursor : public Cursor {
public:
    // Hands over the log and leaves it empty, so each call reports only what happened since the
    // one before.
    std::string Take() { return std::exchange(calls, {}); }

    // The step at which each turn came, in order. Take does not clear it.
    std::vector<int64_t> rotationSteps;

private:
    void OnAccept() override { calls += "accept "; }
    void OnBack() override { calls += "back "; }
    void OnRotateLeft() override { Rotated("left "); }
    void OnRotateRight() override { Rotated("right "); }

    // Each word brings its own trailing space, so two right turns read as "right right ".
    void Rotated(const char* way) {
        calls += way;
        rotationSteps.push_back(Time::StepCount());
    }

    std::string calls;
};

class CursorTest : public CursorFixture {
protected:
    Ref<TalkativeCursor> SeatTalkativeCursor() {
        Ref<TalkativeCursor> cursor = Object::Create("Cursor")->Add<TalkativeCursor>();
        cursor->CursorSpeed = 10;
        Seat(*cursor, Keys());
        return cursor;
    }

    // Gives units per second from the distance covered in one frame. Two frames go by first so
    // that input just given has begun to act. Calling it therefore moves the cursor and costs
    // three frames, which matters while speed is still building up.
    static float SpeedOf(const Cursor& cursor) {
        RunFrames(2);
        const Vec2 before = cursor.GetObject().Position2D();
        RunFrames();
        return glm::distance(before, cursor.GetObject().Position2D()) / Time::UnscaledDelta();
    }
};

TEST_F(CursorTest, GathersSpeedAndIsNoFasterDiagonally) {
    Ref<PickCursor> cursor = SeatPickCursor(Keys());
    Hold(KeyCode::D);
    Hold(KeyCode::W);
    // Measured in the third frame after the press, while the cursor is still gathering speed.
    EXPECT_LT(SpeedOf(*cursor), cursor->CursorSpeed / 2);
    RunSeconds(0.5);
    // With both keys held, two full axes simply added would give about 1.41 times CursorSpeed, far
    // outside the tolerance.
    EXPECT_NEAR(SpeedOf(*cursor), cursor->CursorSpeed, 0.01);
}

TEST_F(CursorTest, BothWaysToSprintMultiply) {
    Ref<PickCursor> cursor = SeatPickCursor(NewPad());
    pad->Tilt({1, 0});
    RunSeconds(0.5);
    const float walking = SpeedOf(*cursor);
    pad->Hold(PadButton::Action3);
    // The sprint button stays held from here on, so the trigger below adds to it. With a factor of
    // 1.5, both together would give 2.25 times the walking speed.
    const float factor = SpeedOf(*cursor) / walking;
    EXPECT_GT(factor, 1.2);
    pad->Pull(PadTrigger::Right, 1);
    EXPECT_NEAR(SpeedOf(*cursor), walking * factor * factor, 0.05);
}

TEST_F(CursorTest, StopsAtItsBoundary) {
    Ref<PickCursor> cursor = SeatPickCursor(Keys());
    // A centre and a full size: x runs from -2 to 2 and y from -1 to 1, so going left and up ends
    // in the corner at (-2, 1).
    cursor->SetBounds(Bounds{{0, 0, 0}, {4, 2, 0}});
    Hold(KeyCode::A);
    Hold(KeyCode::W);
    RunSeconds(1);
    EXPECT_EQ(cursor->GetObject().Position2D(), Vec2(-2, 1));
}

TEST_F(CursorTest, MouseSteersTheKeyboardPlayerWhileAPadLeads) {
    Template<>("input/touch_controls").Instantiate();
    Controller& leader = NewPad();
    ControllerMonitor::Instance().SetMainMenuController(&leader);
    Ref<PickCursor> byPad = SeatPickCursor(leader);
    Ref<PickCursor> byMouse = SeatPickCursor(Keys());

    MoveMouse(OnScreen({5, -3}));
    RunFrames(3);
    EXPECT_LT(glm::distance(byMouse->GetObject().Position2D(), Vec2(5, -3)), 0.1);
    // Compared exactly, since the mouse must not shift the pad's cursor even slightly.
    EXPECT_EQ(byPad->GetObject().Position2D(), Vec2(0));
}

TEST_F(CursorTest, MirroredViewSwapsSteeringAndTurning) {
    Ref<TalkativeCursor> cursor = SeatTalkativeCursor();
    cursor->UseCamera =
        Spawn(R"(<object name="Mirror"><Camera/><CameraFlipper flippedCamera="."/></object>)")->Find<Camera>();
    Modifiers::GetInstance().CameraFlipMode = ToInt(CameraFlipModes::FlipX);
    Modifiers::GetInstance().SetModsApplied(true);

    Hold(KeyCode::D);
    Tap(KeyCode::Q);
    RunFrames(3);
    // D normally steers right and Q turns left. In the mirrored view a move towards negative x
    // looks like a move to the right, and the turn has to swap with it.
    EXPECT_LT(cursor->GetObject().Position().x, 0);
    EXPECT_EQ(cursor->Take(), "right ");
}

TEST_F(CursorTest, TurnsComeAtLeastThreeStepsApart) {
    Ref<TalkativeCursor> cursor = SeatTalkativeCursor();
    Tap(KeyCode::E);
    Tap(KeyCode::E);
    RunFrames(5);
    ASSERT_EQ(cursor->Take(), "right right ");
    // The second tap is held back, not lost: a first turn at step 10 puts the next at step 13. The
    // five frames above leave room for it.
    EXPECT_EQ(cursor->rotationSteps[1] - cursor->rotationSteps[0], 3);
}

TEST_F(CursorTest, PressesMadeWhileItWasAwayAreForgotten) {
    Ref<TalkativeCursor> cursor = SeatTalkativeCursor();
    cursor->Disable(false, false);
    Tap(KeyCode::Space);
    cursor->Enable();
    RunFrames(4);
    EXPECT_EQ(cursor->Take(), "");

    // Swallows one press of Back only, so of Back, Accept, Back the last two get through.
    cursor->IgnoreNextBackDown = true;
    for (KeyCode key : {KeyCode::B, KeyCode::Space, KeyCode::B}) Tap(key);
    EXPECT_EQ(cursor->Take(), "accept back ");
}

TEST_F(CursorTest, PauseDimsItAndItsPlayersColourComesBack) {
    Ref<PickCursor> cursor = SeatPickCursor(Keys());
    const Color blue = GameSettings::GetInstance().PlayerColors[0];
    const Sprite& arrow = *cursor->GetObject().FindChild("Arrow")->Find<Sprite>();
    EXPECT_EQ(arrow.color, blue);

    // Another player pauses, so this cursor must stop. The pausing player's own cursor can stay
    // live.
    GameEventManager::SendEvent(PauseEvent{.Paused = true, .PlayerNumber = 2});
    Hold(KeyCode::D);
    EXPECT_EQ(SpeedOf(*cursor), 0);
    EXPECT_EQ(cursor->CursorSprite()->color.a, 0.5f);

    GameEventManager::SendEvent(PauseEvent{.Paused = false, .PlayerNumber = 2});
    // D is still held from before, so the cursor moves again without a new press.
    EXPECT_GT(SpeedOf(*cursor), 0);
    EXPECT_EQ(arrow.color, blue);
}

TEST_F(CursorTest, HoveredPieceGivesWayOnlyToOneAttachedToIt) {
    Ref<TalkativeCursor> cursor = SeatTalkativeCursor();
    const Template<Placeable> crate("pieces/platforms/crate");
    Ref<Placeable> first = crate.Instantiate(), neighbour = crate.Instantiate(), rider = crate.Instantiate();
    for (Placeable* piece : {first.Get(), neighbour.Get(), rider.Get()}) piece->SetPickedUp(false);
    rider->ParentPiece = first;

    // The first piece keeps the hover against a mere neighbour. Only the rider, whose ParentPiece
    // is the hovered one, may take over, and the first must then forget the cursor so that just
    // one piece counts as hovered.
    cursor->checkHoveredPieceAdd(first);
    cursor->checkHoveredPieceAdd(neighbour);
    EXPECT_EQ(cursor->hoveredPiece, first);

    cursor->checkHoveredPieceAdd(rider);
    EXPECT_EQ(cursor->hoveredPiece, rider);
    EXPECT_TRUE(first->HoveredCursors().empty());
    EXPECT_EQ(rider->HoveredCursors().size(), 1u);
}

}  // namespace
}  // namespace brambleton
