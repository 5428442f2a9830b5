/*
 * Follows the treads of a treadmill round one full loop and checks how the belt carries a rider,
 * stops on a reset and slows under load. The belt speed is read from the treadmill itself, while
 * each tread reports separately whether it is on a straight stretch or turning round an end.
 * Treadmills are placed, enabled and activated before they are measured.
 */
#include "game/pieces/platforms/pushers/treadmill.h"

#include <fmt/format.h>

#include "game/pieces/platforms/pushers/treadmill_part.h"
#include "support/character_test.h"

namespace brambleton {
namespace {

using Kind = PhysicsModifier::ModType;

class TreadmillTest : public CharacterTest {
protected:
    void SetUp() override { StartCourse(); }

    /// Placed there and set going, as a run starts it.
    static Ref<Treadmill> PutTreadmill(Vec2 position, bool mirrored = false) {
        Ref<Treadmill> treadmill = Template<Placeable>("pieces/platforms/treadmill")
                                       .Instantiate({.position = ToVec3(position, 0)})
                                       .As<Treadmill>();
        // Mirrored before it is picked up and placed, so that the belt and its treads are set up
        // for the reversed direction.
        if (mirrored) treadmill->GetObject().SetLocalScale({-1, 1, 1});
        treadmill->PickUp();
        treadmill->EnablePlacement(true);
        RunFrames(2);
        treadmill->Place(2);
        RunFrames(2);
        treadmill->Enable();
        treadmill->SetActive(true);
        return treadmill;
    }

    static float Belt(Treadmill& treadmill) { return treadmill.GetPhysicsModifier().front()->Magnitude; }
};

TEST_F(TreadmillTest, ItsEightTreadsGoRoundInFiveSeconds) {
    const Ref<Treadmill> treadmill = PutTreadmill({0, 10});
    ASSERT_EQ(treadmill->Parts.size(), Treadmill::TreadCount);
    std::vector<Vec2> start;
    for (MultipiecePart* tread : treadmill->Parts) start.push_back(tread->GetObject().Position2D());
    // Part 0 lies to the right of part 1, both on the top side at the start.
    EXPECT_NEAR(start[0].x - start[1].x, 1, 0.001f) << "along the top, one tread a unit from the next";

    EXPECT_NEAR(Belt(*treadmill), 1.6f, 0.001f);
    int turning = 0;
    int switches = 0;
    // Eight stretches of one unit at 1.6 units a second take 5 seconds, which is 300 steps at 60 a
    // second.
    for (int step = 0; step < 300; ++step) {
        RunFrames();
        const PhysicsModifier& tread = *treadmill->Parts[0]->GetPhysicsModifier().front();
        EXPECT_EQ(tread.ModifierType, Kind::Treadmill);
        // Mode counts as 1 while the tread goes round an end. A stretch lasts 37.5 steps, so four
        // of them make 150.
        turning += tread.Mode;
        switches += tread.Switch;
        if (tread.Mode == 0 && tread.Magnitude > 0) {
            EXPECT_NEAR(tread.Magnitude, 1.6f, 0.01f);
        }
    }
    EXPECT_NEAR(turning, 300 / 2, 2) << "four of the eight stretches are round the ends";
    EXPECT_EQ(switches, 3);
    for (int i = 0; i < Treadmill::TreadCount; ++i) {
        // The tolerance is just over the distance covered in one step, 1.6 / 60 or about 0.027.
        EXPECT_LT(glm::distance(treadmill->Parts[i]->GetObject().Position2D(), start[i]), 0.03f) << i;
    }
}

TEST_F(TreadmillTest, CarriesItsRiderAlongTheTopAndAMirroredOneTheOtherWay) {
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "plain");
        const Ref<Treadmill> treadmill = PutTreadmill({6, 0}, mirrored);
        // Near an end, the turning treads carry it otherwise.
        PutSolesAt(Hero(), {mirrored ? 5.2f : 6.8f, 0.5f});
        RunSeconds(0.2);
        const float from = Soles(Hero()).x;
        RunSeconds(0.5);
        EXPECT_NEAR(Soles(Hero()).x - from, (mirrored ? 1 : -1) * 1.6f * 0.5f, 0.1f);
        EXPECT_NEAR(Soles(Hero()).y, 0.31f, 0.03f);

        treadmill->Reset();
        EXPECT_EQ(Belt(*treadmill), 0);
        // Gives the hero time to lose the belt's speed before its resting place is noted.
        RunSeconds(0.3);
        const float stopped = Soles(Hero()).x;
        RunSeconds(0.3);
        EXPECT_NEAR(Soles(Hero()).x, stopped, 0.01f) << "a reset belt stands still";
        treadmill->GetObject().DestroyNow();
        // The next treadmill is laid at the same spot, so the hero has to be off it first.
        StandAt(0);
    }
}

TEST_F(TreadmillTest, LoadSlowsIt) {
    const Ref<Treadmill> treadmill = PutTreadmill({0, 10});
    treadmill->Mass = 1;
    Ref<Placeable> crate = Template<Placeable>("pieces/platforms/crate").Instantiate({.position = Vec3(0, 11, 0)});
    // The crate is attached to a single tread, yet its weight has to count for the whole belt.
    treadmill->Parts[1]->AttachPiece(*crate);
    RunFrames(2);
    EXPECT_GT(treadmill->calculateMassRatio(), 1);
    EXPECT_NEAR(Belt(*treadmill), 1.6f / treadmill->calculateMassRatio(), 0.001f);
}

}  // namespace
}  // namespace brambleton
