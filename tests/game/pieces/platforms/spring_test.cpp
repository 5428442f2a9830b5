#include "game/pieces/platforms/pushers/spring.h"

#include <fmt/format.h>

#include "../one_piece_online.h"
#include "engine/anim/animator.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "support/character_test.h"

namespace brambleton {
namespace {

class SpringTest : public CharacterTest {
protected:
    void SetUp() override { StartCourse(); }

    static Ref<Spring> PutSpring(Vec2 position, float angle = 0) {
        Ref<Spring> spring = Template<Placeable>("pieces/platforms/spring")
                                 .Instantiate({.position = ToVec3(position, 0), .rotation = FromAngle(angle)})
                                 .As<Spring>();
        RunFrames(2);
        spring->Place(2, false, true);
        RunFrames(2);
        return spring;
    }

    static int Bounces() {
        return StatTracker::Instance().GetSaveFileDataForMainUser().GetStat(Stats::SpringBounces).count;
    }

    /// Until the hero moves faster than `speed` along `direction`, within a second.
    bool WaitForThrow(Vec2 direction, float speed) {
        return WaitUntil([&] { return glm::dot(Hero().Velocity(), direction) > speed; }, 1);
    }
};

TEST_F(SpringTest, ThrowsWhoeverLandsOnItsPadHighAndCountsTheBounceOnce) {
    const int before = Bounces();
    const Ref<Spring> spring = PutSpring({5, 0});
    PutSolesAt(Hero(), {5, 1.5f});
    ASSERT_TRUE(WaitForThrow({0, 1}, 10));
    EXPECT_EQ(spring->SpringAnimator->StateName(), "Boing");
    EXPECT_EQ(Bounces(), before + 1);

    float peak = Soles(Hero()).y;
    while (Hero().Velocity().y > 0) {
        RunFrames();
        peak = std::max(peak, Soles(Hero()).y);
    }
    EXPECT_GT(peak, 5.5f) << "a jump reaches about 4";
    EXPECT_LT(peak, 8);
    EXPECT_EQ(Bounces(), before + 1);
}

TEST_F(SpringTest, ThrowsTheWayItFacesAndOnlyFromItsPadSide) {
    // Turned to face left, it stands on the floor in the hero's way.
    const Ref<Spring> wall = PutSpring({3, 0}, 90);
    Pad().Tilt({1, 0});
    // In the air, the character's own steering caps the sideways speed at a run's.
    ASSERT_TRUE(WaitForThrow({-1, 0}, 7.5f)) << "even while the stick still pushes into it";
    EXPECT_GT(Hero().Velocity().y, 0) << "a sideways throw also lifts a little";
    Pad().Tilt({});
    wall->GetObject().DestroyNow();

    // Hung facing down, it throws a hero who jumps into it back to the floor.
    StandAt(0);
    PutSpring({0, 3}, 180);
    Pad().Hold(JumpButton);
    ASSERT_TRUE(WaitForThrow({0, -1}, 8));
    Pad().Release(JumpButton);

    // Facing up, it does nothing to a hero who walks into its side.
    StandAt(-4);
    const int bounces = Bounces();
    PutSpring({-2, 0});
    Pad().Tilt({1, 0});
    RunSeconds(0.5);
    EXPECT_LT(Soles(Hero()).x, -2.4f);
    EXPECT_EQ(Bounces(), bounces);
}

/// Two processes with the same spring, on which the guest lands.
class SpringOnline : public OnePieceOnline {
protected:
    static Ref<Spring> Laid() { return OnePieceOnline::Laid<Spring>(); }
};

TEST_F(SpringOnline, ALandingThatOnePeerFeelsSpringsItOnAll) {
    LayAndRun("pieces/platforms/spring", {-3, 3});

    // Only the guest's own physics feels the landing: the host hears of it.
    if (peers.IsHost()) Laid()->Trigger = nullptr;
    peers.Meet();
    if (PlaysHere(2)) CharacterOf(2).PositionCharacter(Vec3(-3, 4.5f, 0), false);
    EXPECT_TRUE(WaitUntil([] { return Laid()->SpringAnimator->StateName() == "Boing"; }, 5));
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
