/*
 * Plays the character through a simulated pad on a standard course and checks how it runs, jumps,
 * climbs, crawls and collides. Each test starts from the course that SetUp lays out, sets the
 * stick and buttons, steps the simulation by frames or seconds, and then reads back soles,
 * velocity or animation. Pad state persists between steps, so a test with several rounds has to
 * let go or set the stick anew before the next one. The helpers hold the repeated manoeuvres and
 * leave their measured result to the test's expectations.
 */
#include <fmt/format.h>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/system/math/random.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/pieces/collision/collision_tag.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "support/character_test.h"

namespace brambleton {
namespace {

constexpr Vec2 Leftward{-1, 0}, Rightward{1, 0}, Downward{0, -1}, Centred{0, 0};
// The simulation runs at sixty frames a second, so six frames make 0.1 seconds.
constexpr int FramesInATenth = 6;
constexpr int TapFrames = 2;
// Lies beyond the 600 frames that Apex runs at most, so the release inside its loop doesn't come
// and the button stays down for the whole flight.
constexpr int Throughout = 1000;

class Movement : public CharacterTest {
protected:
    void SetUp() override { StartCourse(); }

    float X() const { return Soles(Hero()).x; }
    float Height() const { return Soles(Hero()).y - Course::Floor; }

    /// Shows in the test's output, for whoever tunes the character.
    static float Measured(std::string_view what, float value) {
        // The value is handed back unchanged so that a measurement can be printed right inside an
        // expectation.
        fmt::print("{}: {:.2f}\n", what, value);
        return value;
    }

    // Puts the left stick and the jump and sprint buttons at rest, then gives the character 0.2
    // seconds to respond. It doesn't move the character or wait for a landing, and the second
    // stick and the dance button stay as they are.
    void LetGo() {
        Pad().Tilt(Centred);
        Pad().Release(JumpButton);
        Pad().Release(SprintButton);
        RunSeconds(0.2);
    }

    /// The greatest height until it is back on the ground.
    float Apex(int heldFrames) {
        Pad().Hold(JumpButton);
        float apex = 0;
        // The first four frames run whatever OnGround says, since the character may still count as
        // grounded while it takes off. The cap of 600 frames, ten seconds, ends a flight that
        // doesn't come down.
        for (int frame = 1; frame < 600 && (frame < 5 || !Hero().OnGround()); ++frame) {
            RunFrames();
            // The release follows the step, so a value of 1 keeps the button down for exactly one
            // simulated frame.
            if (frame == heldFrames) Pad().Release(JumpButton);
            apex = std::max(apex, Height());
        }
        LetGo();
        return apex;
    }

    /// Units covered in a second, once it is up to speed.
    float RunningSpeed() {
        // Starting far to the left leaves room: half a second of run-up and a measured second at 8
        // units a second take less than 12 units. The result is signed, so a character running
        // left would give a negative speed.
        StandAt(-18);
        Pad().Tilt(Rightward);
        RunSeconds(0.5);
        const float from = X();
        RunSeconds(1);
        const float speed = X() - from;
        LetGo();
        return speed;
    }

    /// Runs up from 12 units before `edge`, jumps as its middle gets there, and tells where it comes back to the
    /// height of the floor.
    float LeapFrom(float edge) {
        StandAt(edge - 12);
        Pad().Tilt(Rightward);
        // Stops one frame ahead of the edge by adding the distance of the next step. At 8 units a
        // second that is 8 / 60, or about 0.13 units, so the jump begins while there is still
        // ground below.
        EXPECT_TRUE(WaitUntil([&] { return X() + Hero().Velocity().x / 60 > edge; }));
        Pad().Hold(JumpButton);
        // Without these frames the wait below could end at once, because at take-off the height is
        // still under 0.06.
        RunFrames(5);
        EXPECT_TRUE(WaitUntil([&] { return Height() < 0.06f; }));
        return X() - edge;
    }

    // Leaves the stick pressed against the wall, which keeps the slide going after the call.
    // Callers that want something else must tilt again or let go.
    void SlideOnWall(float height) {
        PutSolesAt(Hero(), {Course::Wall + 0.6f, height});
        Pad().Tilt(Leftward);
        RunSeconds(0.4);
    }
};

TEST_F(Movement, RunsAtEightWithinAFifthOfASecondAndStopsWithinAUnit) {
    for (const float topSpeed : {8.0f, 12.8f}) {
        StandAt(-15);
        // The first round runs without sprint at 8 and the second with it at 12.8. The button
        // stays down for the rest of the second round, so the stopping distance is tested at
        // sprint speed too.
        if (topSpeed > 8) Pad().Hold(SprintButton);
        Pad().Tilt(Rightward);
        int frames = 0;
        // The limit of 60 frames turns a speed that is not reached into a failed expectation
        // instead of an endless loop. The allowed 0.2 seconds are 12 frames.
        for (; frames < 60 && Hero().Velocity().x < topSpeed - 0.01f; ++frames) RunFrames();
        EXPECT_LE(Measured("seconds to top speed", frames / 60.0f), 0.2f);

        const float from = X();
        RunSeconds(1);
        EXPECT_NEAR(Measured("speed", X() - from), topSpeed, 0.05f);

        const float releasedAt = X();
        Pad().Tilt(Centred);
        RunSeconds(0.5);
        EXPECT_EQ(Hero().Velocity().x, 0);
        EXPECT_LT(Measured("stopping distance", X() - releasedAt), 1);
    }
}

TEST_F(Movement, APressMovesItInTheNextStep) {
    Pad().Tilt(Rightward);
    Pad().Hold(JumpButton);
    RunFrames();
    EXPECT_GT(X(), 0.01f);
    EXPECT_GT(Height(), 0.2f);
}

TEST_F(Movement, ATapRisesTwoUnitsAndAHeldJumpFour) {
    EXPECT_NEAR(Measured("one frame", Apex(1)), 2, 0.3f);
    EXPECT_NEAR(Measured("tap", Apex(TapFrames)), 2, 0.25f);
    // Ten frames lie between a tap and a full hold, so this height has to fall clearly between the
    // two, which shows that the length of the press shapes the jump.
    const float middling = Measured("a sixth of a second", Apex(10));
    EXPECT_TRUE(middling > 2.5f && middling < 3.7f);
    EXPECT_NEAR(Measured("held", Apex(Throughout)), 4.1f, 0.1f);
}

TEST_F(Movement, ARunningJumpClearsSixAndOnlyASprintingOneNine) {
    EXPECT_GT(Measured("running jump", LeapFrom(Course::Gap)), 6);
    // Coming back to floor height isn't yet a landing, as the character could be dropping past the
    // far edge. Two more frames and the ground check settle it.
    RunFrames(2);
    EXPECT_TRUE(Hero().OnGround());
    LetGo();

    // The same leap without sprint falls short of the wide gap. StandAt at the start of the next
    // leap takes the character out of it again.
    EXPECT_LT(LeapFrom(Course::WideGap), 7.5f);
    LetGo();

    Pad().Hold(SprintButton);
    EXPECT_GT(Measured("sprinting jump", LeapFrom(Course::WideGap)), 9);
    RunFrames(2);
    EXPECT_TRUE(Hero().OnGround());
}

TEST_F(Movement, AJumpCountsATenthOfASecondAfterLeavingAnEdge) {
    for (const auto& [framesLate, counts] : {std::pair(FramesInATenth, true), {2 * FramesInATenth, false}}) {
        StandAt(Course::Gap - 3);
        Pad().Tilt(Rightward);
        ASSERT_TRUE(WaitUntil([&] { return !Hero().OnGround(); }));
        // One airborne frame has passed when the wait ends, hence the minus one: for 6 frames
        // late, 1 + 5 have gone by when the button goes down.
        RunFrames(framesLate - 1);
        Pad().Hold(JumpButton);
        RunFrames(2);
        // A refused jump leaves the character falling with a negative speed, so an upward speed
        // above 10 can come only from the press.
        EXPECT_EQ(Hero().Velocity().y > 10, counts) << framesLate;
        LetGo();
    }
}

TEST_F(Movement, AJumpCountsATenthOfASecondBeforeLanding) {
    const auto hop = [&] { Pad().Tap(JumpButton); };
    hop();
    int airFrames = 0;
    // Measures how long a tapped hop lasts, so that the rounds below can place their press
    // relative to the landing. The hop must already be off the ground here, or the count would
    // stay at zero.
    for (; !Hero().OnGround(); ++airFrames) RunFrames();

    for (const auto& [framesEarly, counts] : {std::pair(FramesInATenth, true), {2 * FramesInATenth, false}}) {
        StandAt(0);
        hop();
        RunFrames(airFrames - framesEarly - 1);
        Pad().Hold(JumpButton);
        // Runs past the landing and a few frames on, long enough for a remembered jump to rise
        // half a unit. The button is still down when it lands, so the late case also shows that
        // holding alone starts no jump.
        RunFrames(framesEarly + 4);
        EXPECT_EQ(Height() > 0.5f, counts) << framesEarly;
        LetGo();
    }
}

TEST_F(Movement, RepeatedWallJumpsClimbASingleWall) {
    SlideOnWall(3);
    for (int jump = 0; jump < 4; ++jump) {
        const float from = Height();
        Pad().Hold(JumpButton);
        RunFrames(5);
        // The slide began 0.6 from the wall's position, so passing 0.7 shows that the jump pushed
        // the character away. The stick still points to the wall and brings it back for the next
        // round.
        EXPECT_GT(X(), Course::Wall + 0.7f);
        ASSERT_TRUE(WaitUntil([&] { return Hero().OnWall(); }, 1));
        // The button has to come up here, or the next Hold would be no new press.
        Pad().Release(JumpButton);
        RunFrames(4);
        EXPECT_GT(Measured("gain of a wall jump", Height() - from), 2);
    }
    EXPECT_EQ(StatTracker::Instance().GetSaveFileDataForMainUser().GetStat(Stats::WallJumps).count, 4);
}

TEST_F(Movement, SlidesDownAWallOfCellsAtThePaceOfTheStickAndHangsOnBeforeLettingGo) {
    for (const auto& [stick, speed] : {std::pair(Leftward, 6.0f), {{0, 1}, 3.0f}, {Downward, 14.0f}}) {
        // From 27 up there is wall enough for the fastest case: about 2.4 units while settling at
        // 6 a second, then 1.3 seconds at 14, which is 18.2, together less than 21.
        SlideOnWall(27);
        Pad().Tilt(stick);
        RunSeconds(0.3);
        const float from = Height();
        RunSeconds(1);
        EXPECT_NEAR(from - Height(), speed, 0.1f);
        EXPECT_EQ(Hero().CurrentAnim(), AnimState::SLIDE);
    }

    SlideOnWall(27);
    // Steering away doesn't drop it at once: it still clings after 0.15 seconds and has let go
    // after 0.35.
    Pad().Tilt(Rightward);
    RunSeconds(0.15);
    EXPECT_TRUE(Hero().OnWall());
    RunSeconds(0.2);
    EXPECT_FALSE(Hero().OnWall());
}

TEST_F(Movement, FitsAShaftOneWideButSprintsOverIt) {
    StandAt(Course::Shaft - 5);
    Pad().Hold(SprintButton);
    Pad().Tilt(Rightward);
    // Checked after each frame, because even a brief dip or hop over the opening would count as a
    // failure.
    while (X() < Course::Shaft + 3) {
        RunFrames();
        ASSERT_NEAR(Height(), 0, 0.01f);
        ASSERT_TRUE(Hero().OnGround());
    }
    LetGo();

    // The second half drops the character in from just above, to show that the same opening is
    // wide enough to fall through.
    PutSolesAt(Hero(), {Course::Shaft + 0.45f, 1});
    EXPECT_TRUE(WaitUntil([&] { return Height() < -7; }, 2));
}

TEST_F(Movement, CrawlsThroughATunnelOneHighAndStandsUpOnlyBeyondIt) {
    StandAt(Course::Tunnel - 2);
    Pad().Tilt(Rightward);
    RunSeconds(1);
    EXPECT_LT(X(), Course::Tunnel);

    Pad().Tilt({1, -1});
    ASSERT_TRUE(WaitUntil([&] { return X() > Course::Tunnel + 1; }, 2));
    // With the stick level again and the character a unit inside, it is the low roof that keeps it
    // crouching, not the player.
    Pad().Tilt(Rightward);
    RunSeconds(0.5);
    EXPECT_TRUE(Hero().CrouchingDown());
    EXPECT_EQ(Hero().SecondaryAnim(), SecondaryAnimState::CROUCH);
    ASSERT_TRUE(WaitUntil([&] { return !Hero().CrouchingDown() && X() > Course::Tunnel + 5; }, 3));
    EXPECT_NEAR(Height(), 0, 0.01f);
}

TEST_F(Movement, StandsUpAgainAfterDuckingBesideAWall) {
    StandAt(Course::Wall + 1);
    Pad().Tilt(Leftward);
    RunSeconds(0.5);
    Pad().Tilt(Downward);
    RunSeconds(0.5);
    EXPECT_TRUE(Hero().CrouchingDown());
    LetGo();
    EXPECT_FALSE(Hero().CrouchingDown());
}

TEST_F(Movement, ACeilingEndsAJump) {
    AddBlock({0, 3}, {6, 1});
    // A free held jump reaches about 4.1, so a height of 1.5 comes from the block overhead.
    EXPECT_NEAR(Apex(Throughout), 1.5f, 0.05f);
}

TEST_F(Movement, AtEverySizeItRestsStillAndCrossesSeamsWithoutAHitch) {
    for (int size = 0; size < Count(Mods().CharacterScales); ++size) {
        SCOPED_TRACE(size);
        Mods().CharacterSizeMode = size;
        // The size is announced after it is set, which the speed, jump and gravity modes elsewhere
        // in these tests do without.
        Mods().OnModifiersDynamicChange();
        StandAt(-17);
        const Vec2 rest = Soles(Hero());
        for (int frame = 0; frame < 60; ++frame) {
            RunFrames();
            ASSERT_TRUE(Hero().OnGround());
            ASSERT_LT(glm::distance(Soles(Hero()), rest), 0.001f);
        }

        Pad().Tilt(Rightward);
        RunSeconds(0.3);
        for (int frame = 0; frame < 120; ++frame) {
            const float from = X();
            RunFrames();
            // Measures each frame by itself, since an average over two seconds would hide a single
            // snag at a seam. The tolerance of 0.05 units a second allows less than 0.001 units of
            // difference in a frame.
            ASSERT_NEAR((X() - from) * 60, 8 * Mods().CharacterSizeSpeedMultiplier(), 0.05f);
            ASSERT_NEAR(Soles(Hero()).y, rest.y, 0.002f);
        }
        LetGo();
        EXPECT_GT(Apex(Throughout), 3.9f);
    }
}

TEST_F(Movement, AtTopSpeedItPassesThroughNothing) {
    AddBlock({5, 10}, {0.1f, 20});
    AddBlock({0, 20}, {20, 0.1f});
    AddBlock({0, 5}, {20, 0.1f});
    for (const Vec2& direction : {Rightward, Downward, Vec2(0, 1)}) {
        // Shifts the start by quarters of a unit, so that the steps meet the thin plates at
        // different points and a lucky alignment can't hide a miss.
        for (const float phase : {0.0f, 0.25f, 0.5f, 0.75f}) {
            PutSolesAt(Hero(), Vec2(0, 12) + phase * direction);
            Hero().EnableBoostEffect(0.5f);
            // A speed of 100 would cover about 1.67 units in one frame, far more than the plates'
            // thickness of 0.1. The impulse must be accepted, so the thirty frames of each round
            // also have to outlast the cooldown of the last one.
            ASSERT_TRUE(Hero().AddImpulse(100.0f * direction, 0.1f, false));
            for (int frame = 0; frame < 30; ++frame) {
                RunFrames();
                const Vec2 at = Soles(Hero());
                ASSERT_TRUE(at.x < 5 && at.y > 4.9f && at.y < 19) << at.x << " " << at.y;
            }
        }
    }
}

TEST_F(Movement, AHeldJumpAlongAWallOfCellsReachesALedgeFourHigh) {
    for (int row = 0; row < 4; ++row) AddBlock({2, row}, {1, 1});
    Pad().Tilt(Rightward);
    RunSeconds(0.5);
    Pad().Hold(JumpButton);
    // A held jump rises about 4.1, which leaves little to spare over this ledge, so any catching
    // on the joints between the blocks would make it fall short.
    EXPECT_TRUE(WaitUntil([&] { return Hero().OnGround() && Height() > 3.9f; }, 1));
}

TEST_F(Movement, ASolidThatIsNoWallStopsItButGivesNoGrip) {
    AddBlock({2, 10}, {1, 20})->Find<CollisionTag>()->bitMask = Tag::Solid | Tag::NotWall;
    PutSolesAt(Hero(), {0, 15});
    Pad().Tilt(Rightward);
    RunSeconds(0.5);
    EXPECT_NEAR(X(), 1.1f, 0.02f);
    EXPECT_FALSE(Hero().OnWall());
    // Even the fastest slide goes down at 14, so a fall beyond 20 shows that the side gave no
    // hold.
    EXPECT_LT(Hero().Velocity().y, -20);
}

TEST_F(Movement, MashingButtonsAmongBlocksNeverSinksItIntoOneOrLeavesItHanging) {
    // The fixed seed makes a failure repeatable. Blocks and moves draw from the same sequence, so
    // an added or removed draw changes everything after it.
    RandomSource random(7);
    AddBlock({-3, 10}, {1, 22});
    AddBlock({-12, 12}, {18, 1});
    for (int block = 0; block < 28; ++block) AddBlock({random.Range(-20, -3), random.Range(1, 12)}, {1, 1});
    StandAt(-10);

    std::vector<Ref<Collider>> inside;
    for (int move = 0; move < 600; ++move) {
        Pad().Tilt({random.Range(-1, 2), random.Range(0, 6) == 0 ? -1 : 0});
        random.Range(0, 2) ? Pad().Hold(JumpButton) : Pad().Release(JumpButton);
        random.Range(0, 2) ? Pad().Hold(SprintButton) : Pad().Release(SprintButton);
        for (int frames = random.Range(2, 20); frames > 0; --frames) {
            RunFrames();
            const float height = Hero().UpperBodyTrigger->IsEnabled() ? 1.1f : 0.6f;
            // The tested box is slimmer than the character and starts 0.2 above its soles, so that
            // resting on a floor or leaning on a wall isn't taken for sinking in. It reaches up to
            // 1.3, or to 0.8 while the upper body's trigger is off.
            const OrientedBox core{Soles(Hero()) + Vec2(0, 0.2f + height / 2), {0.45f, height}};
            ASSERT_EQ(Physics::OverlapBox(core, {LayerMask::Named({"Fixed"})}, inside), 0)
                << "move " << move << " at " << X() << " " << Height();
        }
        // After every tenth move, starting with the first, the pad is let go and the character
        // must find the ground, which catches it stuck in mid-air.
        if (move % 10 != 0) continue;
        LetGo();
        ASSERT_TRUE(WaitUntil([&] { return Hero().OnGround(); }, 4)) << "move " << move;
    }
}

TEST_F(Movement, ModifiersScaleSpeedAndHeight) {
    for (int mode = 1; mode < Count(Mods().SprintModifiers); ++mode) {
        Mods().SprintSpeedMode = mode;
        EXPECT_NEAR(RunningSpeed(), 8 * Mods().SprintModifiers[mode], 0.05f);
    }

    const float normal = Apex(Throughout);
    for (int mode = 1; mode < Count(Mods().JumpSpeedValues); ++mode) {
        Mods().JumpSpeedMode = mode;
        // Height grows with the square of the launch speed, so a jump speed 1.1 times the normal
        // gives about 1.21 times the height.
        EXPECT_NEAR(Apex(Throughout) / normal, std::pow(Mods().JumpSpeed() / 19, 2), 0.06f);
    }
    // Back to the normal jump speed, so that the next loop sees the effect of gravity alone, to
    // which height is inversely proportional.
    Mods().JumpSpeedMode = 0;
    for (int mode = 1; mode < Count(Mods().GravityValues); ++mode) {
        Mods().GravityMode = mode;
        EXPECT_NEAR(Apex(Throughout) / normal, 64.8f / Mods().Gravity(), 0.06f);
    }

    // The last gravity mode is still set here, so getting the normal height back shows that the
    // forced gravity overrides it.
    Hero().ForceGravity(GravityType::NORMAL);
    EXPECT_NEAR(Apex(Throughout), normal, 0.01f);
}

TEST_F(Movement, AirJumpsAreCountedUntilItLands) {
    // The repeated 2 shows that the air jumps are granted anew after standing on the ground, not
    // used up for good.
    for (const int allowed : {0, 1, 2, 2}) {
        Mods().MultiJumpMode = allowed;
        StandAt(0);
        int jumps = 0;
        for (int press = 0; press < 4; ++press) {
            Pad().Hold(JumpButton);
            RunFrames();
            // Looks at the speed right after the press, when a fresh jump is still near its launch
            // speed. With 2 allowed, three of the four presses count: one from the ground and two
            // in the air.
            jumps += Hero().Velocity().y > 17;
            Pad().Release(JumpButton);
            RunFrames(7);
        }
        EXPECT_EQ(jumps, 1 + allowed);
    }
}

TEST_F(Movement, WallSlidesAndWallJumpsAreSwitchedOffApart) {
    for (const bool noSlides : {true, false}) {
        Mods().wallSlidesDisabled = noSlides;
        Mods().wallJumpsDisabled = !noSlides;
        SlideOnWall(25);
        EXPECT_EQ(Hero().OnWall(), !noSlides);
        Pad().Hold(JumpButton);
        RunFrames(2);
        // With slides off the press still lifts it from the wall. With wall jumps off it clings
        // but the press does nothing.
        EXPECT_EQ(Hero().Velocity().y > 0, noSlides);
        LetGo();
    }
}

TEST_F(Movement, WithoutFrictionItSlidesOn) {
    Mods().frictionless = true;
    StandAt(-18);
    Pad().Tilt(Rightward);
    RunSeconds(0.2);
    // Without friction it also gathers speed slowly: with friction it would be at 8 by now.
    EXPECT_LT(Hero().Velocity().x, 4);
    RunSeconds(0.8);
    Pad().Tilt(Centred);
    RunSeconds(1);
    EXPECT_GT(Hero().Velocity().x, 6);
}

TEST_F(Movement, AJetpackFliesWhileJumpIsHeld) {
    Mods().jetpackMode = true;
    Pad().Hold(JumpButton);
    RunSeconds(1.5);
    EXPECT_TRUE(Hero().Jetpacking());
    EXPECT_GT(Height(), 15);
    Pad().Release(JumpButton);
    EXPECT_TRUE(WaitUntil([&] { return Hero().OnGround(); }));
    EXPECT_FALSE(Hero().Jetpacking());
}

TEST_F(Movement, MirroredControlsAndAFlippedCameraCancelOut) {
    Mods().mirrorControls = true;
    StandAt(0);
    Pad().Tilt(Rightward);
    RunSeconds(0.3);
    EXPECT_LT(Hero().Velocity().x, 0);
    EXPECT_EQ(Hero().FlipSpriteX(), -1);
    LetGo();

    // The camera flip turns both axes. Sideways it undoes the mirroring, so right is right again,
    // but up and down are now turned once, so pushing up makes the character duck.
    Mods().CameraFlipMode = static_cast<int>(CameraFlipModes::FlipXY);
    EXPECT_GT(RunningSpeed(), 0);
    Pad().Tilt({0, 1});
    RunFrames(2);
    EXPECT_TRUE(Hero().CrouchingDown());
}

TEST_F(Movement, DancingShieldsAndMovingHidesUnderThoseRules) {
    Pad().Hold(DanceButton);
    RunFrames(2);
    EXPECT_EQ(Hero().CurrentAnim(), AnimState::WIN);
    EXPECT_FALSE(Hero().Invincible());
    Mods().danceInvincibility = true;
    EXPECT_TRUE(Hero().Invincible());

    Mods().invisibilityMode = static_cast<int>(InvisibilityModes::WhenMoving);
    Pad().Tilt(Rightward);
    RunFrames(5);
    // Pushing the stick during a dance doesn't count as moving. It hides once the dance button is
    // up and the same stick position makes it run.
    EXPECT_FALSE(Hero().Invisible());
    Pad().Release(DanceButton);
    RunFrames(5);
    EXPECT_FALSE(Hero().Invincible());
    EXPECT_TRUE(Hero().Invisible());
}

TEST_F(Movement, TheSecondStickPeeksAtOnceAndLookingUpAfterAWhile) {
    Pad().Tilt(Rightward, PadStick::Right);
    Pad().Tilt({0, 1});
    RunSeconds(0.4);
    EXPECT_GT(Hero().moveViewCurrent.right, 5);
    // The look-up pose shows already, while the view upwards waits longer. The stick stays up
    // during the next second, in which the view reaches its limit.
    EXPECT_EQ(Hero().moveViewCurrent.up, 0);
    EXPECT_EQ(Hero().SecondaryAnim(), SecondaryAnimState::LOOKUP);

    Pad().Tilt(Centred, PadStick::Right);
    RunSeconds(1);
    EXPECT_EQ(Hero().moveViewCurrent.right, 0);
    EXPECT_EQ(Hero().moveViewCurrent.up, Hero().Tuning().moveViewMax.up);
}

}  // namespace
}  // namespace brambleton
