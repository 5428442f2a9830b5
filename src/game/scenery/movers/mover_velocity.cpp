/*
 * Derives a velocity from the difference between successive positions, then splits it into the
 * direction and magnitude of a base motion.
 */
#include "game/scenery/movers/mover_velocity.h"

#include <cmath>

namespace brambleton {
namespace {

/// Shorter than this, a velocity has no direction.
constexpr float DirectionlessSpeed = 0.00001f;

}  // namespace

void MoverVelocity::Measure(Vec2 position, float deltaTime) {
    // A fresh start or an empty step gives zero, which also avoids dividing by zero. Going from x
    // 2 to x 3 in 0.5 seconds gives 2 units a second.
    velocity = fresh || deltaTime <= 0 ? Vec2(0) : (position - lastPosition) / deltaTime;
    lastPosition = position;
    fresh = false;
}

void MoverVelocity::Restart() {
    velocity = {};
    fresh = true;
}

void MoverVelocity::RestartAt(Vec2 position) {
    velocity = {};
    lastPosition = position;
    fresh = true;
}

void MoverVelocity::Describe(PhysicsModifier& motion) const {
    const float squared = glm::dot(velocity, velocity);
    if (squared <= 0) {
        motion.Direction = {};
        motion.Magnitude = 0;
        return;
    }
    const float length = std::sqrt(squared);
    motion.Direction = length > DirectionlessSpeed ? velocity / length : Vec2(0);
    motion.Magnitude = length;
}

}  // namespace brambleton
