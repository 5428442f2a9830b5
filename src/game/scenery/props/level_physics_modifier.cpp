/*
 * Registers the marker component, which has no behaviour of its own.
 */
#include "game/scenery/props/level_physics_modifier.h"

namespace brambleton {

REGISTER_COMPONENT(LevelPhysicsModifier);

}  // namespace brambleton
