#pragma once

#include "engine/system/math/math.h"
#include "game/core/types/physics_modifier.h"

namespace brambleton {

/// The velocity of a moving part of the level, measured each step, and the base motion that it gives its riders.
///
/// The first measurement after a fresh start only notes where the part is: measured against where it was before the
/// last reset, it would fling whoever stands on it.
class MoverVelocity {
public:
    void Measure(Vec2 position, float deltaTime);

    /// Forgets the last position too, so that the next measurement starts afresh.
    void Restart();

    /// Stands still, keeping the last position.
    void Stop() { velocity = {}; }

    /// Starts afresh from here.
    void RestartAt(Vec2 position);

    Vec2 Velocity() const { return velocity; }

    /// Fills in a base motion: its direction, and its speed even when that is too small to have a direction.
    void Describe(PhysicsModifier& motion) const;

private:
    Vec2 lastPosition{0};
    Vec2 velocity{0};
    bool fresh = true;
};

}  // namespace brambleton
