/*
 * Lets an ice spawner run by itself and follows its first cube from the box it appears in down to
 * the berg that removes it. The checks rest on time passed since the stage began, so added waits
 * would shift the counts.
 */
#include "engine/scene/scene.h"
#include "game/scenery/ice/ice_fall.h"
#include "game/scenery/ice/ice_spawner.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

class OldIceTest : public Playtest {
protected:
    OldIceTest() { StartIn("test/stage/old_ice"); }
};

TEST_F(OldIceTest, ACubeComesEachSecondInItsBoxFallsAtItsOwnPaceAndIsGoneOnTheBerg) {
    const IceSpawner& spawner = *Scene::Find<IceSpawner>();
    RunSeconds(0.5);
    EXPECT_EQ(spawner.Spawned(), 0) << "the first waits its second too";
    RunSeconds(1);
    ASSERT_EQ(spawner.Spawned(), 1);
    const Ref<IceFall> cube = Scene::Find<IceFall>();
    ASSERT_TRUE(cube);
    const Vec3 from = cube->GetObject().Position();
    EXPECT_GE(from.x, -2);
    EXPECT_LE(from.x, 2);
    EXPECT_LE(from.y, 5) << "made at most half a second ago, at 4 to 5";
    // A cube made at y = 4 with speed 7 can be down at 0.5 after half a second.
    EXPECT_GE(from.y, 4 - 0.5f * cube->fallSpeed);
    EXPECT_GE(cube->fallSpeed, 2);
    EXPECT_LE(cube->fallSpeed, 7);
    EXPECT_EQ(cube->GetObject().Rotation(), NoRotation);
    RunSeconds(0.2);
    EXPECT_NEAR(from.y - cube->GetObject().Position().y, cube->fallSpeed * 0.2f, 0.05f);
    EXPECT_EQ(cube->GetObject().Position().x, from.x) << "straight down";
    ASSERT_TRUE(WaitUntil([&] { return !cube; }, 3)) << "the berg takes it";
    RunSeconds(2);
    // The waits add up to 3.7 seconds plus the rest of the fall, which ends between the fourth and
    // fifth spawn.
    EXPECT_EQ(spawner.Spawned(), 4);
}

}  // namespace
}  // namespace brambleton
