/*
 * Puts one punching plant on the floor of the course and moves the hero in and out of its sight.
 * The plant first takes fright, turning to the side where it sees the hero, and punches only after
 * that, which leaves time to leave. The tests check each stage in that order, then the knock, the
 * points and the death count.
 */
#include "game/pieces/traps/crushers/punching_plant.h"

#include "engine/anim/animator.h"
#include "game/character/life_fixture.h"
#include "game/net/messages/match_messages.h"

namespace brambleton {
namespace {

constexpr int Owner = 2;
constexpr Vec2 Pot{-4, 0};

/// The course with a punching plant of player 2 on its floor, ready for the run.
class PunchingPlantTest : public LifeTest {
protected:
    Ref<PunchingPlant> Plant() {
        if (Ref<Object> spikes = Scene::FindNamed("Spikes")) spikes->Destroy();
        Ref<PunchingPlant> plant = Template<Placeable>("pieces/traps/punching_plant")
                                       .Instantiate({.position = Vec3(Pot, 0)})
                                       .As<PunchingPlant>();
        RunSeconds(0.1);
        plant->Place(Owner, false, true);
        plant->SwitchColliderTo(ColliderModeEnum::RunPhase);
        plant->SetActive(true);
        return plant;
    }
};

TEST_F(PunchingPlantTest, ItTurnsToWhoeverItSeesAndPunchesThemAfterItsFright) {
    HeardMessages<MsgPointAwarded> points;
    StartRun();
    Ref<PunchingPlant> plant = Plant();
    // The hero stands at x -2.5 first and at -5.5 after that.
    for (const float side : {1.f, -1.f}) {
        SCOPED_TRACE(side);
        PutSolesAt(Hero(), {Pot.x + 1.5f * side, Course::Floor});
        ASSERT_TRUE(WaitUntil([&] { return plant->Afraid(); }, 1));
        // The plant faces left as placed, so a hero on its right mirrors it and makes its x scale
        // -1.
        EXPECT_EQ(plant->Mirrored(), side > 0);
        EXPECT_FLOAT_EQ(plant->GetObject().LocalScale().x, -side);
        EXPECT_FALSE(Hero().Dying()) << "a moment's fright first";
        ASSERT_TRUE(WaitUntil([&] { return Hero().Dying(); }, 2));
        EXPECT_EQ(Hero().LastDeath.name, "PunchingPlant");
        RunSeconds(0.1);
        // Multiplying by side makes one check serve both: x > -2.5 on the right, and -x > 5.5, or
        // x < -5.5, on the left.
        EXPECT_GT(Hero().GetObject().Position().x * side, Pot.x * side + 1.5f) << "knocked away from the plant";
        EXPECT_GT(Hero().GetObject().Position().y, Course::Floor + 0.2f) << "and up";
        if (side > 0) Photograph(Hero(), "punching_plant");
        ASSERT_TRUE(WaitUntil([&] { return Hero().Dead(); }, 5));
        Hero().Enable(false);
        StandAt(6);
        // The fright must pass first, or the next round would take the old one for a new sighting.
        ASSERT_TRUE(WaitUntil([&] { return !plant->Afraid(); }, 2));
    }
    ASSERT_EQ(points.messages.size(), 2u);
    EXPECT_EQ(points.messages.front().PlayerNumber, Owner);
    EXPECT_EQ(Stat(Stats::DeathsByPunchingPlant), 2);

    plant->Reset();
    EXPECT_FLOAT_EQ(plant->GetObject().LocalScale().x, 1) << "a reset turns it back the way it was placed";
    EXPECT_FALSE(plant->Mirrored());
}

TEST_F(PunchingPlantTest, ItCannotSeeThroughAWallAndLetsThoseWhoLeaveGo) {
    StartRun();
    Ref<PunchingPlant> plant = Plant();
    // Between the pot at -4 and the hero at -2.
    Ref<Placeable> wall = Template<Placeable>("pieces/platforms/crate").Instantiate({.position = Vec3(-3, 1, 0)});
    wall->Place(0, false, true);
    wall->SwitchColliderTo(ColliderModeEnum::RunPhase);
    PutSolesAt(Hero(), {Pot.x + 2, Course::Floor});
    RunSeconds(1);
    EXPECT_FALSE(plant->Afraid());
    // The hero has not moved, so a sighting now shows that only the wall hid it.
    wall->GetObject().DestroyNow();

    ASSERT_TRUE(WaitUntil([&] { return plant->Afraid(); }, 1));
    // Leaves during the fright, before the punch lands.
    StandAt(6);
    RunSeconds(0.1);
    EXPECT_TRUE(plant->PunchTargets().empty());
    RunSeconds(1.5);
    EXPECT_FALSE(Hero().Dying()) << "it punched the air";
}

}  // namespace
}  // namespace brambleton
