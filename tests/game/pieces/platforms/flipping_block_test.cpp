/*
 * Follows a flipping block through its cycle of a safe side and a spiked side. On the
 * single-player course it checks which side kills, who gets the point, and how speed, pause and
 * reset act on the timer. In a two-player match it checks that blocks survive a save and restore,
 * run together and go back to safe side up. Solid() tells the two halves of the cycle apart: true
 * with the safe side up, false once it has flipped.
 */
#include "game/pieces/platforms/blocks/flipping_block.h"

#include "../pieces_in_a_match.h"
#include "engine/anim/animator.h"
#include "game/character/life_fixture.h"
#include "game/core/events/match_events.h"
#include "game/net/messages/match_messages.h"

namespace brambleton {
namespace {

// The block belongs to somebody other than the victim, so a kill has an owner to score for.
constexpr int Owner = 2;

/// The course with one flipping block of player 2 on its floor, ready for the run.
class FlippingBlockOnTheCourse : public LifeTest {
protected:
    Ref<FlippingBlock> Put(Vec2 position, float angle = 0) {
        // The course's own spikes go first, so that they cannot be what kills the character. On
        // later calls there are none left to find.
        if (Ref<Object> spikes = Scene::FindNamed("Spikes")) spikes->Destroy();
        Ref<FlippingBlock> block = Template<Placeable>("pieces/traps/flipping_block")
                                       .Instantiate({.position = Vec3(position, 0), .rotation = FromAngle(angle)})
                                       .As<FlippingBlock>();
        RunSeconds(0.1);
        block->Place(Owner, false, true);
        block->SwitchColliderTo(ColliderModeEnum::RunPhase);
        // The flip timing in the tests is counted from about here, so callers should not let time
        // pass between Put and their first wait.
        block->SetActive(true);
        return block;
    }
};

TEST_F(FlippingBlockOnTheCourse, ItKillsFromTheSideItsSpikesAreOnAndScoresForItsOwner) {
    struct Case {
        float angle;
        bool run;           ///< Runs at it from the right, else stands on it.
        bool spikesAtOnce;  ///< The spikes face the victim before the first flip.
    };
    // Unturned, the spikes point down. At 180 they are on top, under the feet of a character
    // standing there; at 90 they point right, towards one running in from x -3; at 270 they point
    // left, so the runner meets the safe side until the flip.
    const Case cases[] = {{0, false, false}, {180, false, true}, {90, true, true}, {270, true, false}};
    // Has to exist before the first death, as it gathers messages across all the cases.
    HeardMessages<MsgPointAwarded> points;
    StartRun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Ref<FlippingBlock> block = Put({-6, 0}, c.angle);
        if (c.run) {
            StandAt(-3);
            Pad().Tilt({-1, 0});
        } else {
            PutSolesAt(Hero(), {-6, 0.6f});
        }
        const float firstFlip = block->Interval / Mods().PlatformMoveSpeed();
        if (c.spikesAtOnce) {
            // The wait ends 0.2 seconds before the first flip, so a death within it can only come
            // from the side the spikes started on.
            EXPECT_TRUE(WaitUntil([&] { return Hero().Dying(); }, firstFlip - 0.2));
        } else {
            // Stops just short of the flip to show that the character is still alive, then allows
            // a second in which the flip must kill.
            RunSeconds(firstFlip - 0.2);
            EXPECT_FALSE(Hero().Dying()) << "the safe side faces it";
            EXPECT_TRUE(WaitUntil([&] { return Hero().Dying(); }, 1)) << "until it turns over";
        }
        Pad().Tilt({0, 0});
        EXPECT_EQ(Hero().LastDeath.name, "FlippingBlock");
        Photograph(Hero(), fmt::format("trap_flipping_block_{}", c.angle));
        ASSERT_TRUE(WaitUntil([&] { return Hero().Dead(); }, 4));
        Hero().Enable(false);
        // Moves the character away from x -6, where the next case puts its block.
        StandAt(0);
        // Removed at once, so that two blocks never share the spot.
        block->GetObject().DestroyNow();
    }
    // One message for each death: a kill that scored twice, or not at all, would change the total.
    ASSERT_EQ(points.messages.size(), std::size(cases));
    for (const MsgPointAwarded& point : points.messages) {
        EXPECT_EQ(point.PlayerNumber, Owner);
        EXPECT_EQ(point.PointType, PointBlockType::trap);
    }
    EXPECT_EQ(Stat(Stats::DeathsByFlippingBlock), std::size(cases));
}

TEST_F(FlippingBlockOnTheCourse, ItFlipsAtThePlatformSpeedStopsWhenPausedAndAResetTurnsItSafeSideUp) {
    StartRun();
    for (const int speedMode : {0, 3}) {
        SCOPED_TRACE(speedMode);
        // Set before the block is made and before the period is worked out, so both go by the same
        // speed.
        Mods().PlatformSpeedMode = speedMode;
        Ref<FlippingBlock> block = Put({-6, 6});
        const float period = block->Interval / Mods().PlatformMoveSpeed();
        // Brackets the flip: 0.1 seconds before the period is up the block is still solid, and 0.1
        // seconds after it is not.
        RunSeconds(period - 0.1);
        EXPECT_TRUE(block->Solid());
        RunSeconds(0.2);
        EXPECT_FALSE(block->Solid());
        RunSeconds(0.5);
        // The collider changes ahead of the picture, so the animator gets another half second to
        // reach its state.
        EXPECT_EQ(block->FlippingBlockAnimator->StateName(), "SpikesUp");

        GameEventManager::SendEvent(PauseEvent{true});
        EXPECT_EQ(block->FlippingBlockAnimator->Speed(), 0);
        RunSeconds(period * 2);
        EXPECT_FALSE(block->Solid()) << "no flip while paused";
        GameEventManager::SendEvent(PauseEvent{false});
        EXPECT_EQ(block->FlippingBlockAnimator->Speed(), 1);

        block->Reset();
        RunSeconds(0.1);
        EXPECT_TRUE(block->Solid());
        EXPECT_EQ(block->FlippingBlockAnimator->StateName(), "SafeUp");
        block->GetObject().DestroyNow();
    }
}

/// Player 2 lays one in every turn, and both run.
class FlippingBlockInAMatch : public PiecesInAMatch {};

TEST_F(FlippingBlockInAMatch, EveryWayRoundItIsSavedRestoredRunAndReset) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    const std::vector<Laid> laid = InRows({{"flipping_block", 4}}, 3);
    LayOut("pieces/traps/", laid);
    RunSeconds(0.5);
    const auto piecesOf = [](int player) {
        // Picks the pieces by component, so the placeable's name does not matter.
        return PlacedBy(player, [](const Placeable& piece) { return piece.Find<FlippingBlock>(); });
    };
    const std::vector<Ref<Placeable>> restored = SaveClearAndRestore(laid, piecesOf);
    ASSERT_FALSE(restored.empty());

    ASSERT_NO_FATAL_FAILURE(RunBoth());
    RunSeconds(0.5);
    ExpectActive(restored);
    // With the half second already run, this goes past the first flip of every block.
    RunSeconds(restored[0].As<FlippingBlock>()->Interval);
    for (const Ref<Placeable>& piece : restored) EXPECT_FALSE(piece.As<FlippingBlock>()->Solid());
    Screenshot("flipping_blocks_spikes_up");

    GameEventManager::SendEvent(LevelResetEvent{});
    // Long enough for the reset to show, yet shorter than the time to the next flip.
    RunSeconds(0.5);
    ExpectActive(restored);
    for (const Ref<Placeable>& piece : restored) {
        EXPECT_TRUE(piece.As<FlippingBlock>()->Solid());
        EXPECT_EQ(piece.As<FlippingBlock>()->FlippingBlockAnimator->StateName(), "SafeUp");
    }
}

}  // namespace
}  // namespace brambleton
