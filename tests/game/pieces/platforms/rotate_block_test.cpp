/*
 * Checks the turning of rotating blocks together with the signed speed they report to riders, for
 * a kind that rests between turns and a steady kind that does not. Blocks under test are either
 * placed and activated at once, or kept in hand so that flipping can be tried before placement.
 * Clockwise shows up as a negative speed and a falling angle throughout.
 */
#include "game/pieces/platforms/blocks/rotate_block.h"

#include "../piece_fixture.h"
#include "engine/render/sprite.h"
#include "game/menus/scene_scripts/scene_scripts.h"

namespace brambleton {
namespace {

class RotateBlockTest : public PieceTest {
protected:
    /// Placed and set going, as a run starts it.
    static Ref<RotateBlock> PutBlock(Vec2 position, const std::string& name = "rotating_block") {
        Ref<RotateBlock> block = Put("platforms/" + name, position).As<RotateBlock>();
        RunFrames(2);
        block->Enable();
        block->SetActive(true);
        return block;
    }

    static float Turn(RotateBlock& block) { return block.GetPhysicsModifier().front()->Magnitude; }
    static float Angle(const RotateBlock& block) { return block.GetObject().Angle(); }
};

TEST_F(RotateBlockTest, RestsThenMakesExactlyOneTurnTellingItsRidersOnlyWhileItTurns) {
    const Ref<RotateBlock> block = PutBlock({0, 0});
    RunSeconds(block->Interval - 0.1);
    EXPECT_EQ(Turn(*block), 0);
    EXPECT_NEAR(Angle(*block), 0, 0.01f);

    // The two waits straddle the end of the rest: 0.1 seconds before it and now 0.1 seconds after,
    // when the turn is under way.
    RunSeconds(0.2);
    EXPECT_EQ(Turn(*block), -block->RotateSpeed) << "clockwise is negative";
    EXPECT_EQ(block->GetPhysicsModifier().front()->Direction, Vec2(0, 0));
    RunSeconds(block->Degrees / block->RotateSpeed);
    EXPECT_EQ(Turn(*block), 0);
    // A clockwise quarter turn ends at -90, which reads as 270 here. The tight tolerance means the
    // last step may not overshoot.
    EXPECT_NEAR(std::fmod(Angle(*block) + 360, 360), 270, 0.01f) << "a quarter turn, cut to size";

    block->Reset();
    RunFrames(2);
    EXPECT_NEAR(Angle(*block), 0, 0.01f);
}

TEST_F(RotateBlockTest, TheSteadyOneNeverRestsYetTurnsInWholeQuarters) {
    const Ref<RotateBlock> block = PutBlock({0, 0}, "steady_rotating_block");
    float least = 0;
    for (int step = 0; step < 4 * 60; ++step) {
        RunFrames();
        least = std::min(least, std::abs(Turn(*block)));
        // The minimum starts at 0 and could never rise from there, so the first reading replaces
        // it. After that it is the smallest speed of all 240 steps.
        if (step == 0) least = std::abs(Turn(*block));
    }
    EXPECT_EQ(least, block->RotateSpeed) << "it tells riders its speed in every step";
    EXPECT_NEAR(std::fmod(Angle(*block) + 360, 360), 180, 1);
}

TEST_F(RotateBlockTest, ARewindBetweenFramesHoldsThoughTheBodyWasAlreadyToldTheNextStepOfTheTurn) {
    // As on a peer where the end of the run arrives with the network, at the start of a frame.
    const Ref<RotateBlock> block = PutBlock({0, 0}, "steady_rotating_block");
    RunSeconds(0.25);
    ASSERT_GT(std::abs(Angle(*block)), 10) << "under way";
    block->Reset();
    // Without this the steady block would begin turning again in the next frames, and its angle
    // could not be compared with 0.
    block->SetActive(false);
    RunFrames(2);
    EXPECT_NEAR(Angle(*block), 0, 0.01f);
}

TEST_F(RotateBlockTest, FlippingReversesItAndItsGuide) {
    const Ref<RotateBlock> block = Carry("platforms/rotating_block", {0, 0}).As<RotateBlock>();
    const Object& arrow = block->PlacementGuides.front()->GetObject();
    EXPECT_LT(arrow.LocalScale().x, 0);
    block->GetObject().SetLocalScale({-1, 1, 1});
    // Flipping turns the mirrored scale into a direction: the scale goes back to 1 and the block
    // becomes counterclockwise, with its guide arrow reversed.
    block->Flip(false);
    EXPECT_FALSE(block->Clockwise);
    EXPECT_EQ(block->GetObject().LocalScale(), Vec3(1));
    EXPECT_GT(arrow.LocalScale().x, 0);
    EXPECT_EQ(block->RotationDirection(), Placeable::RotationDirections::CounterClockwise);

    ExpectedLog refused("Rotating block cannot have rotation direction: None");
    block->SetRotationDirection(Placeable::RotationDirections::None);
    // The refused value leaves the earlier direction in force instead of falling back to
    // clockwise.
    EXPECT_FALSE(block->Clockwise);

    block->Place(1);
    RunFrames(2);
    block->Enable();
    block->SetActive(true);
    RunSeconds(block->Interval + 0.3);
    EXPECT_EQ(Turn(*block), block->RotateSpeed);
}

TEST_F(RotateBlockTest, ASpinningPartThatCountersItsTurnSpinsTheWayTheBlockIsSet) {
    const Ref<RotateBlock> block = Carry("platforms/rotating_block", {0, 0}).As<RotateBlock>();
    const Ref<Object> holder = Object::Create("Holder", &block->GetObject());
    holder->Add<SpinObject>();
    block->counterRotateHolder = holder;
    const auto spun = [&] {
        const float before = holder->LocalAngle();
        RunFrames(10);
        // Folds the difference into -180 to 180, so passing the full circle does not look like a
        // turn the other way. From 10 to 350 is a difference of 340, which becomes -20. This holds
        // while ten frames turn it by less than half a circle.
        return std::remainder(holder->LocalAngle() - before, 360.f);
    };

    block->SetRotationDirection(Placeable::RotationDirections::Clockwise);
    EXPECT_LT(spun(), 0) << "clockwise is negative";
    EXPECT_EQ(holder->LocalScale().x, 1);

    block->GetObject().SetLocalScale({-1, 1, 1});
    block->Flip(false);
    ASSERT_FALSE(block->Clockwise);
    EXPECT_GT(spun(), 0);
    EXPECT_EQ(holder->LocalScale().x, -1) << "mirrored, so that it keeps its bearing";
}

}  // namespace
}  // namespace brambleton
