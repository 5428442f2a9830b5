/*
 * Runs propeller platforms and track carts on the course and follows their position together with
 * the speed they report to riders. The two are checked side by side because a rider is carried by
 * the reported speed, which has to agree with the real motion after a start, a reset or a change
 * of load. Platforms are placed, enabled and activated before a test looks at them.
 */
#include "game/pieces/platforms/movers/moving_platform.h"

#include <fmt/format.h>

#include "game/pieces/platforms/movers/horizontal_moving_platform.h"
#include "support/character_test.h"

namespace brambleton {
namespace {

class MovingPlatformTest : public CharacterTest {
protected:
    void SetUp() override { StartCourse(); }

    /// Placed there and set going, as a run starts it.
    static Ref<MovingPlatform> PutPlatform(Vec2 position, float angle = 0,
                                           const std::string& name = "floating_platform", bool mirrored = false) {
        Ref<MovingPlatform> platform = Template<Placeable>("pieces/platforms/" + name)
                                           .Instantiate({.position = ToVec3(position, 0), .rotation = FromAngle(angle)})
                                           .As<MovingPlatform>();
        // The mirroring comes before placement, so the platform is placed with the direction it
        // will run in.
        if (mirrored) platform->GetObject().SetLocalScale({-1, 1, 1});
        RunFrames(2);
        platform->Place(2, false, true);
        RunFrames(2);
        platform->Enable();
        platform->SetActive(true);
        return platform;
    }

    static Vec2 Where(const Placeable& piece) { return piece.GetObject().Position2D(); }

    static float Speed(MovingPlatform& platform) { return platform.GetPhysicsModifier().front()->Magnitude; }
};

TEST_F(MovingPlatformTest, ShuttlesAlongItsTurnAndBack) {
    for (const float angle : {0, 90, 180, 270}) {
        SCOPED_TRACE(fmt::format("turned {}", angle));
        const Vec2 start{0, 10};
        const Ref<MovingPlatform> platform = PutPlatform(start, angle);
        // Unturned, the platform travels up. At 90 degrees the far end lies to the left of the
        // start, at 180 below it.
        const Vec2 away = start + platform->maxDistance * Rotated({0, 1}, angle);

        float farthest = 0;
        float fastest = 0;
        const float leg = platform->maxDistance / platform->moveSpeed;
        // Two legs at 60 frames a second make a full round trip. Stopping 10 frames short leaves
        // the platform just before its start, which the last distance check relies on.
        for (int frame = 0; frame < leg * 60 * 2 - 10; ++frame) {
            RunFrames();
            farthest = std::max(farthest, glm::distance(Where(*platform), start));
            fastest = std::max(fastest, Speed(*platform));
            // The distances to both ends add up to the leg's length only on the straight line
            // between them. With ends 4 apart, a point 1 along gives 1 + 3 = 4, but one pushed 1
            // sideways from the middle gives about 4.47.
            ASSERT_LT(glm::distance(Where(*platform), start) + glm::distance(Where(*platform), away),
                      platform->maxDistance + 0.01f);
        }
        EXPECT_NEAR(farthest, platform->maxDistance, 0.01f);
        EXPECT_NEAR(fastest, platform->moveSpeed, 0.01f) << "its riders are told no more than its speed";
        EXPECT_LT(glm::distance(Where(*platform), start), 0.5f);
        platform->GetObject().DestroyNow();
    }
}

TEST_F(MovingPlatformTest, CarriesItsRiderAndStartsAgainFromWhereItWasPlaced) {
    const Ref<MovingPlatform> platform = PutPlatform({6, 1});
    PutSolesAt(Hero(), {6, 1.5f});
    RunSeconds(0.2);
    ASSERT_TRUE(Hero().IsStandingOn(&platform->GetObject()));
    EXPECT_LT(Speed(*platform), platform->moveSpeed + 0.01f) << "no leap from a stale last position";

    RunSeconds(2);
    EXPECT_GT(Where(*platform).y, 3);
    EXPECT_TRUE(Hero().IsStandingOn(&platform->GetObject()));
    EXPECT_NEAR(Soles(Hero()).y, Where(*platform).y + 0.5f, 0.05f);

    platform->Reset();
    EXPECT_EQ(Where(*platform), Vec2(6, 1));
    EXPECT_EQ(Speed(*platform), 0);
    RunFrames();
    // The reset moved the platform down by more than 2 units at once. Taken for one frame's
    // motion, that would read as over 120 units a second and fling a rider.
    EXPECT_LT(Speed(*platform), platform->moveSpeed + 0.01f);
}

TEST_F(MovingPlatformTest, ACartRunsAlongItsOwnLengthOverATrackThatStaysPut) {
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "plain");
        const Ref<MovingPlatform> cart = PutPlatform({0, 10}, 0, "track_platform", mirrored);
        const Object& track = *cart.As<HorizontalMovingPlatform>()->LineHolder;
        const Vec2 laid = track.Position2D();
        RunSeconds(1);
        // A cart runs along its own x axis, so mirroring it turns the course round: 2 to the right
        // in a second, or 2 to the left.
        EXPECT_NEAR(Where(*cart).x, mirrored ? -2 : 2, 0.1f);
        EXPECT_EQ(track.Position2D(), laid);
        cart->Reset();
        EXPECT_EQ(Where(*cart), Vec2(0, 10));
        EXPECT_EQ(track.Position2D(), laid);
        cart->GetObject().DestroyNow();
    }
}

TEST_F(MovingPlatformTest, LoadSlowsIt) {
    const Ref<MovingPlatform> platform = PutPlatform({0, 10});
    platform->Mass = 1;
    RunSeconds(0.5);
    const float empty = Speed(*platform);
    Ref<Placeable> crate = Template<Placeable>("pieces/platforms/crate").Instantiate({.position = Vec3(0, 11, 0)});
    platform->AttachPiece(*crate);
    RunSeconds(0.2);
    // The speed before loading serves as the full speed, so this also holds the unloaded mass
    // ratio to 1.
    EXPECT_NEAR(Speed(*platform), empty / platform->calculateMassRatio(), 0.01f);
    EXPECT_GT(platform->calculateMassRatio(), 1);
}

}  // namespace
}  // namespace brambleton
