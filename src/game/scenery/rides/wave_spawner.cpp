/*
 * Checks the wave's x on every update and shifts it back once it passes the end.
 */
#include "game/scenery/rides/wave_spawner.h"

#include "engine/scene/objects/object.h"

namespace brambleton {

REGISTER_COMPONENT(WaveSpawner);

void WaveSpawner::Describe(Fields& fields) {
    fields.Required("WaveOfDoom", WaveOfDoom);
    fields.Optional("endPoint", endPoint);
    fields.Optional("startPoint", startPoint);
}

void WaveSpawner::OnUpdate() {
    if (!WaveOfDoom || WaveOfDoom->Position().x <= endPoint) return;
    // Keeps the overshoot: with the defaults, 40.5 becomes -40.5. startPoint must be negative, or
    // the wave would never come back.
    WaveOfDoom->Teleport(WaveOfDoom->Position() + Vec3(startPoint, 0, 0));
}

}  // namespace brambleton
