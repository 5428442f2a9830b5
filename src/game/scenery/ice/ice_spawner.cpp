/*
 * Runs one routine from the start that waits, drops a cube at a random point and repeats until
 * CubeCount is reached.
 */
#include "game/scenery/ice/ice_spawner.h"

#include "engine/system/math/random.h"

namespace brambleton {

REGISTER_COMPONENT(IceSpawner);

void IceSpawner::Describe(Fields& fields) {
    fields.Required("iceCube", iceCube);
    fields.Optional("rangeXLowerLimit", rangeXLowerLimit);
    fields.Optional("rangeXUpperLimit", rangeXUpperLimit);
    fields.Optional("rangeYLowerLimit", rangeYLowerLimit);
    fields.Optional("rangeYUpperLimit", rangeYUpperLimit);
    fields.Optional("timeDelay", timeDelay);
}

void IceSpawner::OnStart() {
    StartRoutine(DropCubes());
}

Routine IceSpawner::DropCubes() {
    for (int i = 0; i < CubeCount; ++i) {
        const float x = Random().Range(rangeXLowerLimit, rangeXUpperLimit);
        const float y = Random().Range(rangeYLowerLimit, rangeYUpperLimit);
        // The wait precedes the cube, so the first appears after one full delay, and 200 cubes at
        // 5 seconds take about 1000 seconds.
        co_await Seconds(static_cast<float>(timeDelay));
        iceCube.Instantiate({.position = Vec3(x, y, 0), .rotation = NoRotation});
        ++spawned;
    }
}

}  // namespace brambleton
