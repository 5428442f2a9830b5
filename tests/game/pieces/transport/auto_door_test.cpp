/*
 * Runs timed and one-way doors inside a two-player match and checks when they open, when they shut
 * and whether their collider bars the way. Three of the tests share a path: doors are laid while
 * building, saved, cleared and restored, then both players switch to running and the test acts on
 * the restored doors. There doors[0] is the door on the ground, which player 1's runner meets, and
 * the turned doors above are checked for their state alone. Several short waits let a door's clip
 * finish, since the clip switches the collider.
 */
#include "game/pieces/transport/auto_door.h"

#include "../pieces_in_a_match.h"
#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/pieces/collision/check_colliding.h"

namespace brambleton {
namespace {

/// Player 2 builds, and both run.
class DoorsInAMatch : public PiecesInAMatch {
protected:
    // The cast yields an empty handle for a piece of another kind, and an unplaced door is passed
    // over too, so callers get the placed doors in the order AllPlaceables lists them.
    static std::vector<Ref<AutoDoor>> Doors() {
        std::vector<Ref<AutoDoor>> doors;
        for (const Ref<Placeable>& piece : Placeable::AllPlaceables()) {
            if (Ref<AutoDoor> door = piece.As<AutoDoor>(); door && door->Placed()) doors.push_back(door);
        }
        return doors;
    }

    // Handed to SaveClearAndRestore as a function and also called directly, so it looks the doors
    // up afresh on each call and keeps no handles from before the restore.
    static std::vector<Ref<Placeable>> PiecesOf(int player) {
        std::vector<Ref<Placeable>> pieces;
        for (const Ref<AutoDoor>& door : Doors()) {
            if (door->placedByPlayerNumber == player) pieces.push_back(door);
        }
        return pieces;
    }

    /// One door on the ground at x = 0, and one in each turn above; all saved, restored, and running.
    std::vector<Ref<AutoDoor>> LayRestoreAndRun(const std::string& name) {
        StartMatch(GameMode::FREEPLAY, 2);
        // A fatal ASSERT needs a function returning void, so a failure here is recorded with
        // EXPECT and the callers stop on the count of doors instead.
        EXPECT_TRUE(WaitForPhase(GamePhase::PLACE));
        std::vector<Laid> laid{{name, {0, 2}, 0}};
        // The turns run from 0 to 3, giving x = -7, -3, 1 and 5 at angles 0, 90, 180 and 270,
        // which with the ground door makes five.
        for (int turn = 0; turn < 4; ++turn) laid.push_back({name, {-7.f + 4 * turn, 9}, 90.f * turn});
        LayOut("pieces/transport/", laid);
        RunSeconds(0.5);
        if (SaveClearAndRestore(laid, PiecesOf).empty()) return {};
        const std::vector<Ref<AutoDoor>> doors = Doors();
        SwitchToRunning(1);
        SwitchToRunning(2);
        EXPECT_TRUE(WaitForPhase(GamePhase::PLAY));
        RunSeconds(0.5);
        return doors;
    }

    // Open and the collider are checked as opposites, so a call made while a timed door's clip is
    // still running can fail on the collider although Open has already changed.
    static void ExpectAll(const std::vector<Ref<AutoDoor>>& doors, bool open, const char* when) {
        for (const Ref<AutoDoor>& door : doors) {
            SCOPED_TRACE(when);
            EXPECT_EQ(door->Open(), open);
            EXPECT_EQ(door->DoorCollider->IsEnabled(), !open) << "the clip switches the shutter's collider";
        }
    }
};

TEST_F(DoorsInAMatch, EveryWayRoundItIsSavedRestoredPausedAndResetAndBarsTheWayOnlyWhileShut) {
    const std::vector<Ref<AutoDoor>> doors = LayRestoreAndRun("timed_door");
    ASSERT_EQ(doors.size(), 5u);

    ExpectActive(PiecesOf(0));
    ExpectAll(doors, false, "at the start of the run");

    // The shut door on the ground holds the runner back until its interval is up.
    Character& runner = CharacterOf(1);
    runner.PositionCharacter({-1.5f, 1, 0}, false);
    PadOf(1).Tilt({1, 0});
    RunSeconds(0.8);
    EXPECT_LT(runner.GetObject().Position().x, -0.3f) << "the shutter is a wall";
    // Only the ground door is waited for; the 0.6 seconds after it give the clips of all five time
    // to reach their colliders.
    ASSERT_TRUE(WaitUntil([&] { return doors[0]->Open(); }, 2));
    RunSeconds(0.6);
    ExpectAll(doors, true, "after one interval");
    RunSeconds(0.6);
    EXPECT_GT(runner.GetObject().Position().x, 0.5f) << "through the open doorway";
    PadOf(1).Tilt({0, 0});
    Screenshot("timed_door_open");

    GameEventManager::SendEvent(PauseEvent{true, 1});
    RunSeconds(2.5);
    ExpectAll(doors, true, "held open by the pause");
    GameEventManager::SendEvent(PauseEvent{false, 1});
    ASSERT_TRUE(WaitUntil([&] { return !doors[0]->Open(); }, 2.5));
    RunSeconds(0.5);
    ExpectAll(doors, false, "after the second interval");

    // The ground door is open again before the reset is sent, so the shut state found afterwards
    // is not merely left over from the last check.
    ASSERT_TRUE(WaitUntil([&] { return doors[0]->Open(); }, 2.5));
    RunSeconds(0.6);
    GameEventManager::SendEvent(LevelResetEvent{});
    RunSeconds(0.6);
    ExpectActive(PiecesOf(0));
    ExpectAll(doors, false, "after a reset");
}

TEST_F(DoorsInAMatch, KeepsTimeWithThePlatformSpeedAndIgnoresShots) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    Template<Placeable>("pieces/transport/timed_door").Instantiate({.position = Vec3(4, 9, 0)})->Place(2);
    RunSeconds(0.3);
    const Ref<AutoDoor> door = Doors().at(0);
    ASSERT_NO_FATAL_FAILURE(RunBoth());
    door->OnProjectileTouchedTrigger();
    RunFrames(2);
    EXPECT_FALSE(door->Open()) << "a timed door keeps its own time";

    GameEventManager::SendEvent(LevelResetEvent{});
    RunSeconds(0.2);
    Modifiers& mods = Modifiers::GetInstance();
    // Modifiers is one shared instance, so the mode found here is kept and put back on the last
    // line.
    const int speedMode = mods.PlatformSpeedMode;
    mods.PlatformSpeedMode = 3;
    ASSERT_FLOAT_EQ(mods.PlatformMoveSpeed(), 2);
    // Were Interval 2, this would run 1.3 seconds, or 1.5 with the 0.2 after the reset, which is
    // still short of the 2 seconds needed at normal speed.
    RunSeconds(door->Interval / 2 + 0.3f);
    EXPECT_TRUE(door->Open()) << "twice the speed, half the wait";
    mods.PlatformSpeedMode = speedMode;
}

TEST_F(DoorsInAMatch, OneWayDoorOpensOnlyFromItsOpenSideAndWaitsForAnEmptyDoorway) {
    const std::vector<Ref<AutoDoor>> doors = LayRestoreAndRun("one_way_door");
    ASSERT_EQ(doors.size(), 5u);
    const Ref<AutoDoor> door = doors[0];

    ExpectActive(PiecesOf(0));
    ExpectAll(doors, false, "at the start of the run");

    // From the far side it is a wall.
    Character& runner = CharacterOf(1);
    runner.PositionCharacter({1.5f, 1, 0}, false);
    PadOf(1).Tilt({-1, 0});
    RunSeconds(1);
    EXPECT_GT(runner.GetObject().Position().x, 0.3f);
    EXPECT_FALSE(door->Open());
    PadOf(1).Tilt({0, 0});

    // From the arrow's tail it lets the runner through, and shuts behind them.
    runner.PositionCharacter({-2, 1, 0}, false);
    RunSeconds(0.3);
    PadOf(1).Tilt({1, 0});
    ASSERT_TRUE(WaitUntil([&] { return door->Open(); }, 2));
    // No time is run between the opening and this check, whereas the timed door is given time for
    // its clip.
    EXPECT_FALSE(door->DoorCollider->IsEnabled()) << "an opened one-way door lets go at once";
    ASSERT_TRUE(WaitUntil([&] { return runner.GetObject().Position().x > 1; }, 2));
    PadOf(1).Tilt({0, 0});
    Screenshot("one_way_door_passed");
    ASSERT_TRUE(WaitUntil([&] { return !door->Open(); }, 2.5));
    RunSeconds(0.5);
    EXPECT_TRUE(door->DoorCollider->IsEnabled());

    // Someone standing in the doorway holds it open.
    door->OnProjectileTouchedTrigger();
    RunFrames(2);
    EXPECT_TRUE(door->Open()) << "a shot opens it too";
    runner.PositionCharacter({0, 1, 0}, false);
    // Half a second past the Interval, so a door that took no notice of the runner would have shut
    // by now.
    RunSeconds(door->Interval + 0.5f);
    EXPECT_TRUE(door->Open()) << "held open by the runner in the doorway";
    runner.PositionCharacter({3, 1, 0}, false);
    ASSERT_TRUE(WaitUntil([&] { return !door->Open(); }, door->Interval + 1));

    GameEventManager::SendEvent(PauseEvent{true, 1});
    RunSeconds(0.3);
    GameEventManager::SendEvent(PauseEvent{false, 1});
    GameEventManager::SendEvent(LevelResetEvent{});
    RunSeconds(0.6);
    ExpectActive(PiecesOf(0));
    ExpectAll(doors, false, "after a reset");
}

TEST_F(DoorsInAMatch, OneWayDoorIsHeldByARunnerDuckingInItsDoorwayButNotByTheReachOfACoinGrabber) {
    const std::vector<Ref<AutoDoor>> doors = LayRestoreAndRun("one_way_door");
    ASSERT_EQ(doors.size(), 5u);
    const Ref<AutoDoor> door = doors[0];
    Character& runner = CharacterOf(1);

    door->OnProjectileTouchedTrigger();
    RunFrames(2);
    runner.PositionCharacter({0, 1, 0}, false);
    PadOf(1).Tilt({0, -1});
    RunSeconds(0.3);
    ASSERT_TRUE(runner.CrouchingDown());
    RunSeconds(door->Interval + 0.5f);
    EXPECT_TRUE(door->Open()) << "a runner ducking in the doorway is still in it";
    PadOf(1).Tilt({0, 0});

    // Beside the frame, only the coin grabber, which is wider than the body, reaches into the doorway.
    runner.PositionCharacter({0.83f, 1, 0}, false);
    RunSeconds(0.2);
    // The detector must still list the runner, otherwise the door's shutting would only show that
    // nobody was in reach.
    ASSERT_TRUE(door->movementDetector->CollidingCharacters.contains(Ref<Character>(&runner)));
    EXPECT_TRUE(WaitUntil([&] { return !door->Open(); }, door->Interval + 1));
}

}  // namespace
}  // namespace brambleton
