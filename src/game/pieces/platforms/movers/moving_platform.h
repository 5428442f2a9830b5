#pragma once

#include "game/pieces/active_block.h"

namespace brambleton {

class Animator;
class Body;

/// Shuttles during a run between where it was placed and a point `maxDistance` away, carrying whoever stands on it.
class MovingPlatform : public ActiveBlock {
public:
    void Describe(Fields& fields) override;

    void Enable() override;
    void Disable() override;
    void Place(int playerNumber, bool sendEvent = true, bool force = false) override;
    PhysicsModifiers GetPhysicsModifiers() override { return MeasuredMotion(); }
    PhysicsModifiers GetPhysicsModifier() override { return MeasuredMotion(); }
    void Act(float deltaTime) override;
    void Reset() override;
    void Pause() override;
    void Unpause() override;

    float moveSpeed = 2;  ///< Units a second.
    float moveAngle = 0;  ///< Degrees, on top of the piece's own turn.
    float maxDistance = 3;
    Ref<Object> Fan;  ///< Shown and solid only while the piece is.

protected:
    void OnCreate() override;
    void OnStart() override;

    /// The way out, for the piece's present turn.
    virtual void UpdateMoveDir();

    Vec3 moveDir;

private:
    void ShowFan(bool show);
    PhysicsModifiers MeasuredMotion();

    float amountMoved = 0;
    Vec3 startPos;
    Vec2 lastPosition;
    Vec2 velocity;  ///< Over the last step.
    Ref<Animator> animator;
    Ref<Body> rb;
};

}  // namespace brambleton
