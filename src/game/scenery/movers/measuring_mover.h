#pragma once

#include "game/pieces/active_block.h"
#include "game/scenery/movers/mover_velocity.h"

namespace brambleton {

class Animator;

/// A part of the level that an animation moves, and that carries whoever stands on it: each step it measures where
/// the animated object has gone, and hands that motion to the characters that touch it.
class MeasuringMover : public ActiveBlock {
public:
    PhysicsModifiers GetPhysicsModifiers() override { return Motion(); }
    PhysicsModifiers GetPhysicsModifier() override { return Motion(); }

    void Act(float deltaTime) override;
    void Activate() override;
    /// Stands still, and starts afresh with the next activation.
    void Reset() override;
    void Pause() override;
    void Unpause() override;

    Vec2 Velocity() const { return velocity.Velocity(); }

protected:
    void OnStart() override;

    /// What is measured: the animator's object, or the piece itself without one.
    Object& Measured() const;

    Ref<Animator> animator;
    MoverVelocity velocity;
    Vec3 initialPosition{0};

private:
    PhysicsModifiers Motion();
};

}  // namespace brambleton
