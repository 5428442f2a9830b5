/*
 * Feeds positions and time steps to a velocity meter and checks the speed it derives and what it
 * tells riders. The meter needs a first position before it can give a speed, so the order of
 * Measure, Restart and Stop decides each result.
 */
#include "game/scenery/movers/mover_velocity.h"

#include <gtest/gtest.h>

namespace brambleton {
namespace {

TEST(MoverVelocity, AFreshStartOnlyNotesWhereThePartIs) {
    MoverVelocity velocity;
    velocity.Measure({30, 40}, 0.5f);
    EXPECT_EQ(velocity.Velocity(), Vec2(0)) << "not measured from the origin";
    // One unit in half a second makes a speed of 2.
    velocity.Measure({31, 40}, 0.5f);
    EXPECT_EQ(velocity.Velocity(), Vec2(2, 0));

    velocity.Restart();
    velocity.Measure({0, 0}, 0.5f);
    EXPECT_EQ(velocity.Velocity(), Vec2(0)) << "not measured from the last run";
    velocity.Stop();
    // The stop kept (0, 0), so one unit up in 0.5 seconds counts at once.
    velocity.Measure({0, 1}, 0.5f);
    EXPECT_EQ(velocity.Velocity(), Vec2(0, 2)) << "a stop keeps the last position";
}

TEST(MoverVelocity, TellsRidersItsSpeedAndADirectionOnlyWhenThereIsOne) {
    struct Case {
        Vec2 move;
        Vec2 direction;
        float magnitude;
    };
    // For (3, 4) the length is 5 and the direction (0.6, 0.8). The last case is too slow for a
    // direction but still reports its magnitude.
    for (const Case& c : {Case{{0, 0}, {0, 0}, 0}, Case{{0, 3}, {0, 1}, 3}, Case{{3, 4}, {0.6f, 0.8f}, 5},
                          Case{{0.000005f, 0}, {0, 0}, 0.000005f}}) {
        MoverVelocity velocity;
        velocity.Measure({0, 0}, 1);
        velocity.Measure(c.move, 1);
        PhysicsModifier motion;
        velocity.Describe(motion);
        EXPECT_NEAR(motion.Direction.x, c.direction.x, 1e-6f);
        EXPECT_NEAR(motion.Direction.y, c.direction.y, 1e-6f);
        EXPECT_FLOAT_EQ(motion.Magnitude, c.magnitude);
    }
}

}  // namespace
}  // namespace brambleton
