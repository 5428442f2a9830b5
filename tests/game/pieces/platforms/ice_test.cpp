/*
 * Measures how far the hero slides on bare ground and again on ice, then checks what an ice part
 * resting on a moving platform reports to whoever stands on it. Both tests lay their pieces
 * through the same pick-up, place and enable sequence. The first compares two runs of one slide
 * measurement, so both runs start from the same spot and let go at the same x.
 */
#include "game/pieces/platforms/blocks/ice.h"

#include "game/pieces/multipiece_block.h"
#include "game/pieces/platforms/movers/moving_platform.h"
#include "support/character_test.h"

namespace brambleton {
namespace {

using Kind = PhysicsModifier::ModType;

class IceTest : public CharacterTest {
protected:
    void SetUp() override { StartCourse(); }

    static Ref<Placeable> PutPiece(const std::string& name, Vec2 position) {
        Ref<Placeable> piece =
            Template<Placeable>("pieces/platforms/" + name).Instantiate({.position = ToVec3(position, 0)});
        piece->PickUp();
        piece->EnablePlacement(true);
        RunFrames(2);
        piece->Place(2);
        RunFrames(2);
        piece->Enable();
        return piece;
    }

    /// How far the hero slides once the stick is let go at full speed, from x = 6.6 on.
    float StoppingDistance() {
        StandAt(-3);
        Pad().Tilt({1, 0});
        EXPECT_TRUE(WaitUntil([&] { return Soles(Hero()).x > 6.6f; }, 3));
        Pad().Tilt({});
        const float from = Soles(Hero()).x;
        // Compares with exactly zero, so the slide counts as over when the hero has fully stopped,
        // not merely slowed.
        EXPECT_TRUE(WaitUntil([&] { return Hero().Velocity().x == 0; }, 5));
        return Soles(Hero()).x - from;
    }
};

TEST_F(IceTest, LiesOnWhatIsBelowAndMakesItSlippery) {
    const float onGround = StoppingDistance();
    // The first run ended beyond x = 6.6, where the ice is about to be laid, so the hero is moved
    // out of the way first.
    StandAt(-3);
    // Three parts a piece and centres 3 apart make one unbroken sheet, from about 6.5 to 12.5.
    for (const float x : {8, 11}) {
        const Ref<MultipieceBlock> ice = PutPiece("ice", {x, 0}).As<MultipieceBlock>();
        ASSERT_EQ(ice->Parts.size(), 3u);
        for (MultipiecePart* part : ice->Parts) EXPECT_TRUE(part->Placed());
    }

    const float onIce = StoppingDistance();
    EXPECT_GT(onIce, 3 * onGround) << "on the ground it stops in " << onGround;
    EXPECT_NEAR(Soles(Hero()).y, -0.38f, 0.03f) << "it stands on the sheet";
    EXPECT_LT(Soles(Hero()).x, 12.5f);
}

TEST_F(IceTest, OnAMoverItPassesTheMotionOnAndAddsItsSlipperiness) {
    const Ref<MovingPlatform> platform = PutPiece("floating_platform", {0, 8}).As<MovingPlatform>();
    const Ref<MultipieceBlock> ice = PutPiece("ice", {0, 9}).As<MultipieceBlock>();
    platform->SetActive(true);
    RunSeconds(0.5);

    Ice& middle = *ice->Parts[1].As<Ice>();
    EXPECT_EQ(middle.ParentPiece, platform);
    const PhysicsModifiers effects = middle.GetPhysicsModifiers();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0]->ModifierType, Kind::BaseMotion);
    // The ice itself loads the platform, so the speed passed on is the one already divided by the
    // mass ratio.
    EXPECT_NEAR(effects[0]->Magnitude, platform->moveSpeed / platform->calculateMassRatio(), 0.01f);
    EXPECT_EQ(effects[1]->ModifierType, Kind::Friction);
    EXPECT_EQ(effects[1]->Magnitude, -middle.Slickness);
    EXPECT_EQ(effects[1]->Source.Get(), &middle.GetObject());
}

}  // namespace
}  // namespace brambleton
