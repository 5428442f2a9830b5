/*
 * Sets off one punching block by a step, a shot, a direct call and another peer's message, and
 * checks what follows: the hero's death and throw, the owner's points, and the glove's animation
 * and collider. Put gives each test a block that is placed, in its run-phase colliders and active,
 * and the step helpers aim at it through its own local axes, so they work whichever way it is
 * turned. Tests with several rounds must bring the hero back and let the punch end, or destroy the
 * block, before the next round.
 */
#include "game/pieces/traps/crushers/punching_block.h"

#include <fmt/format.h>

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "game/character/life_fixture.h"
#include "game/core/events/match_events.h"
#include "game/net/messages/match_messages.h"
#include "game/net/messages/piece_messages.h"
#include "game/pieces/projectile.h"
#include "game/pieces/traps/launchers/projectile_launcher.h"

namespace brambleton {
namespace {

// Differs from the player number in the peer message below, so the two cannot be mixed up.
constexpr int Owner = 3;

/// The course with one punching block of player 3 on it, ready for the run.
class PunchingBlockTest : public LifeTest {
protected:
    Ref<PunchingBlock> Put(Vec2 position, float angle = 0) {
        // Found on the first call only, so a test may call Put again for another block.
        if (Ref<Object> spikes = Scene::FindNamed("Spikes")) spikes->Destroy();
        Ref<PunchingBlock> block = Template<Placeable>("pieces/traps/punching_block")
                                       .Instantiate({.position = Vec3(position, 0), .rotation = FromAngle(angle)})
                                       .As<PunchingBlock>();
        RunSeconds(0.1);
        block->Place(Owner, false, true);
        block->SwitchColliderTo(ColliderModeEnum::RunPhase);
        // An inactive block ignores its triggers, as the peer message test shows.
        block->SetActive(true);
        return block;
    }

    /// The middle of the cell over the plate, which the glove punches through.
    static Vec2 InFront(const PunchingBlock& block) { return Vec2(block.GetObject().LocalToWorld({0.5f, 0, 0})); }

    /// Puts the hero in the cell in front, its soles 0.2 below the middle, where the plate of an upright block is.
    void StepOnThePlate(const PunchingBlock& block) { PutSolesAt(Hero(), InFront(block) - Vec2(0, 0.2f)); }

    // Waits for the end of the death, not just for Dying, before the hero is enabled again and
    // stood away from the block.
    void BringBack() {
        ASSERT_TRUE(WaitUntil([&] { return Hero().Dead(); }, 5));
        Hero().Enable(false);
        StandAt(0);
    }

    static Animator& Glove(PunchingBlock& block) { return *block.gloveAnimator; }
};

TEST_F(PunchingBlockTest, EachWayRoundAStepOnThePlateGetsPunchedThrownAndScoredForTheOwner) {
    // Listens from before the first punch, so that it hears the award of each round.
    HeardMessages<MsgPointAwarded> points;
    StartRun();
    const float angles[] = {0, 90, 180, 270};
    for (const float angle : angles) {
        SCOPED_TRACE(fmt::format("turned {}", angle));
        Ref<PunchingBlock> block = Put({-4, 7}, angle);  // Thrown down, the hero stops short of the floor.
        // The way the glove punches: (1, 0) for an upright block and (0, 1) for one turned by 90
        // degrees.
        const Vec2 along = Vec2(block->GetObject().Right());
        StepOnThePlate(*block);
        ASSERT_TRUE(WaitUntil([&] { return Hero().Dying(); }, 2));
        EXPECT_EQ(Hero().LastDeath.name, "PunchingBlock");
        EXPECT_EQ(Glove(*block).StateName(), "Punch");
        const Vec2 thrown = Hero().GetObject().Position2D() - block->GetObject().Position2D();
        // The dot product keeps only the distance along the punch, so how far the hero sits to the
        // side does not matter. The throw is measured from the block, not from where the hero
        // stood.
        EXPECT_NEAR(glm::dot(thrown, along), block->FindInChildren<PunchingBlockHazard>()->teleportDist, 0.05f);
        if (angle == 0) Photograph(Hero(), "punching_block_thrown");
        BringBack();
        EXPECT_FALSE(block->Punching()) << "the punch is over";
        EXPECT_FALSE(block->pusherCollider->IsEnabled());
        // Gone at once, as the next block goes to the same spot.
        block->GetObject().DestroyNow();
    }
    // One award for each angle: a glove that scored twice in one punch would give more than four.
    ASSERT_EQ(points.messages.size(), std::size(angles));
    for (const MsgPointAwarded& point : points.messages) {
        EXPECT_EQ(point.PlayerNumber, Owner);
        EXPECT_EQ(point.PointType, PointBlockType::trap);
    }
}

TEST_F(PunchingBlockTest, AWallStopsTheThrowJustShortOfIt) {
    StartRun();
    Ref<PunchingBlock> block = Put({-4, 5});
    // Three to the right of the block and level with it, so it stands in the way of the throw.
    Ref<Placeable> wall = Template<Placeable>("pieces/platforms/stone_block").Instantiate({.position = Vec3(-1, 5, 0)});
    wall->Place(0, false, true);
    wall->SwitchColliderTo(ColliderModeEnum::RunPhase);
    RunSeconds(0.1);
    StepOnThePlate(*block);
    ASSERT_TRUE(WaitUntil([&] { return Hero().Dying(); }, 2));
    // Read from the collider, so the expected stop follows the wall's real shape.
    const float face = wall->FindInChildren<Collider>()->WorldBounds().Min().x;
    const float thickness = block->FindInChildren<PunchingBlockHazard>()->characterThickness;
    EXPECT_NEAR(Hero().GetObject().Position().x, face - thickness, 0.05f);
}

TEST_F(PunchingBlockTest, TheBodyOfOneAlreadyDyingIsOnlyKnockedOn) {
    StartRun();
    Ref<PunchingBlock> block = Put({-4, 5});
    StepOnThePlate(*block);
    // Killed as soon as it is on the plate, so that the glove finds it already dying.
    Hero().KillCharacter("World", false, 0, false);
    ASSERT_TRUE(Hero().Dying());
    const Vec2 before = Hero().GetObject().Position2D();
    // The impulse proves that the glove reached the body; without this wait the checks below would
    // also pass if no punch came.
    ASSERT_TRUE(WaitUntil([&] { return Hero().AffectedByImpulse(); }, 1));
    EXPECT_EQ(Hero().LastDeath.name, "World");
    EXPECT_LT(glm::distance(Hero().GetObject().Position2D(), before), 1) << "not thrown across the level";
}

TEST_F(PunchingBlockTest, AShotDuringAPunchPunchesAgainOnceItIsOver) {
    StartRun();
    Ref<PunchingBlock> block = Put({-4, 5});
    PunchingBlockTrigger& plate = *block->triggers.front();
    // The handler is called directly, with no projectile in the scene.
    block->OnProjectileTouchedTrigger(plate);
    EXPECT_TRUE(block->Punching());
    EXPECT_TRUE(plate.RecentlyTriggeredByClient());
    // Counted from the first shot, the second comes at 0.3 s, during the punch. At 0.8 s the punch
    // it asked for is running, and at 1.6 s both are over.
    RunSeconds(0.3);
    block->OnProjectileTouchedTrigger(plate);
    RunSeconds(0.5);
    EXPECT_TRUE(block->Punching()) << "the first punch is over, and the second shot's follows";
    RunSeconds(0.8);
    EXPECT_FALSE(block->Punching()) << "and nothing more";
}

TEST_F(PunchingBlockTest, AfterALongRestItPunchesAtTheStepItsPlateIsFirstSteppedOn) {
    StartRun();
    Ref<PunchingBlock> block = Put({-4, 5});
    PunchingBlockTrigger& plate = *block->triggers.front();
    for (const char* when : {"first", "after a punch"}) {
        SCOPED_TRACE(when);
        RunSeconds(3);
        ASSERT_FALSE(block->Punching());
        StepOnThePlate(*block);
        // Goes one step at a time and stops at the first in which the plate feels the hero. A
        // longer run would hide a punch that starts some steps late. The cap of 30 ends the loop
        // if the plate feels nothing.
        for (int steps = 0; !plate.TriggeredByLocalPlayer() && steps < 30; ++steps) RunFrames(1);
        ASSERT_TRUE(plate.TriggeredByLocalPlayer());
        EXPECT_TRUE(block->Punching()) << "in the step that the plate first felt the step";
        BringBack();
        // The next round has to begin with the glove at rest.
        ASSERT_TRUE(WaitUntil([&] { return !block->Punching(); }, 3));
    }
}

TEST_F(PunchingBlockTest, AGloveHeldOutStopsABoltThatFliesIntoIt) {
    StartRun();
    for (const bool out : {false, true}) {
        SCOPED_TRACE(out ? "glove out" : "glove in");
        Ref<PunchingBlock> block = Put({-4, 6}, 90);  // It punches upwards, across the bolt's way.
        // At the height of the middle of the block's mouth: half a cell in front of (-4, 6),
        // turned upwards, is (-4, 6.5).
        Ref<ProjectileLauncher> crossbow =
            Template<ProjectileLauncher>("pieces/traps/crossbow").Instantiate({.position = Vec3(-8, 6.5f, 0)});
        RunFrames(1);
        crossbow->Place(Owner, false, true);
        crossbow->SwitchColliderTo(ColliderModeEnum::RunPhase);
        crossbow->Enable();
        crossbow->SetActive(true);
        // Puts the glove out without a punch, so the test need not time the bolt to one.
        if (out) block->EnableHazard();

        Ref<Projectile> bolt;
        ASSERT_TRUE(WaitUntil(
            [&] {
                for (const Ref<Projectile>& shot : Projectile::AllProjectiles) {
                    // Only a bolt of this round's crossbow counts, as one from the round before
                    // may still be in the list.
                    if (shot && shot->Flying() && shot->LaunchedFrom.Get() == crossbow.Get()) bolt = shot;
                }
                return bolt;
            },
            3));
        float reached = -100;  // The middle of the bolt, at its last step in flight.
        ASSERT_TRUE(WaitUntil(
            [&] {
                // The position is read only in flight, so what happens to a bolt once it has
                // stopped cannot change the result.
                if (!bolt->Flying()) return true;
                reached = bolt->GetObject().Position().x;
                return false;
            },
            2));
        // The glove's face is at -4.35; past it, the block's floor stops a bolt at -3.8.
        if (out) {
            // The middle of the bolt is measured, and its tip is ahead of that: when the tip meets
            // the glove at -4.35, the middle is still short of -4.5. Through an empty mouth the
            // middle passes -4.5 on the way to -3.8.
            EXPECT_LT(reached, -4.5f) << "the glove caught it";
        } else {
            EXPECT_GT(reached, -4.5f) << "it flew on through the empty mouth";
        }
        crossbow->GetObject().DestroyNow();
        block->GetObject().DestroyNow();
        RunFrames(2);
    }
}

TEST_F(PunchingBlockTest, AnotherPeersPunchPressesItsPlatesHereAndIsNotSentBack) {
    StartRun();
    Ref<PunchingBlock> block = Put({-4, 5});
    HeardMessages<MsgPunchingBlockTriggered> sent;
    MsgPunchingBlockTriggered message;
    message.blockID = block->ID;
    message.playerNumber = 4;
    // The lowest bit stands for the front plate, the one checked below.
    message.hitTriggerMask = 1;
    block->ProcessTriggerMessage(message);
    EXPECT_TRUE(block->Punching());
    EXPECT_TRUE(block->triggers.front()->RecentlyTriggeredByClient());
    RunSeconds(0.05);
    EXPECT_EQ(block->triggers.front()->triggerAnimator->StateName(), "Down");
    RunSeconds(0.2);
    EXPECT_EQ(block->triggers.front()->triggerAnimator->StateName(), "Up") << "pressed only for a moment";
    // A block that passed on what it heard would send the same punch round between the peers.
    EXPECT_TRUE(sent.messages.empty());

    block->SetActive(false);
    // Lets the first punch run out, so that Punching could only come from the second message.
    RunSeconds(1);
    block->ProcessTriggerMessage(message);
    EXPECT_FALSE(block->Punching()) << "an idle block ignores it";
}

TEST_F(PunchingBlockTest, PauseHoldsTheGloveOutAndAResetPullsItBack) {
    StartRun();
    Ref<PunchingBlock> block = Put({-4, 5});
    block->Punch(false);
    RunSeconds(0.2);
    EXPECT_TRUE(block->pusherCollider->IsEnabled());
    GameEventManager::SendEvent(PauseEvent{true});
    EXPECT_EQ(Glove(*block).Speed(), 0);
    // Longer than a whole punch, which is over within 0.8 s in the shot test, so only the pause
    // can keep it going.
    RunSeconds(1);
    EXPECT_TRUE(block->Punching());
    GameEventManager::SendEvent(PauseEvent{false});
    EXPECT_EQ(Glove(*block).Speed(), 1);

    // Only about 0.2 s of the punch has played by now, so it is the reset that ends it and not the
    // clock.
    block->Reset();
    RunSeconds(0.05);
    EXPECT_FALSE(block->Punching());
    EXPECT_FALSE(block->pusherCollider->IsEnabled());
    EXPECT_EQ(Glove(*block).StateName(), "Ready");
}

}  // namespace
}  // namespace brambleton
