#pragma once

#include "engine/system/math/math.h"
#include "game/core/types/physics_modifier.h"

namespace brambleton {

/// Tells riders a velocity that a piece has measured: none at all when it is too short to have a direction.
inline void SetMeasuredMotion(PhysicsModifier& motion, Vec2 velocity) {
    motion.Direction = Normalized(velocity);
    motion.Magnitude = motion.Direction == Vec2() ? 0 : glm::length(velocity);
}

}  // namespace brambleton
