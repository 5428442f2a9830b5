#pragma once

#include "game/pieces/active_block.h"

namespace brambleton {

class Surfboard;

/// A wave that rolls across the level on its own, after a wait at the first run of the level, and starts again from
/// where it was placed once it has passed `EndXPos`. It carries whoever it touches, and picks up the surfboard.
class WaveMove : public ActiveBlock {
public:
    void Describe(Fields& fields) override;
    void Act(float deltaTime) override;
    void Activate() override;
    void Reset() override;
    PhysicsModifiers GetPhysicsModifiers() override { return Motion(); }
    PhysicsModifiers GetPhysicsModifier() override { return Motion(); }
    void SpriteAssignmentRule(Sprite* /*sprite*/) override {}

    /// Sends its surfboard off, when the board itself is what the wave has reached.
    void AttachSurfboard(Collider& other);

    Vec3 Velocity() const { return velocity; }

protected:
    void OnStart() override;

private:
    void OnTriggerEnter(Collider& other) override { AttachSurfboard(other); }
    void Measure(float deltaTime);
    PhysicsModifiers Motion();

    float MoveSpeed = 10;  ///< Units per second along its own x axis.
    float StartTime = 3;   ///< Seconds of running before the first wave, once for the level.
    float EndXPos = 90;
    Ref<Surfboard> surfboard;
    float startTimer = 0;
    Vec3 initialPosition{0};
    Vec3 velocity{0};
    Vec3 lastPosition{0};
    /// The next measurement only notes the position: after an activation or a jump back, the distance from the last
    /// one is no motion that a rider should get.
    bool fresh = true;
    Vec3 leftAt{0};  ///< Where its own move last left it.
};

}  // namespace brambleton
