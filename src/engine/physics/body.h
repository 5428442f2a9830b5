#pragma once

#include <memory>

#include "engine/scene/objects/component.h"
#include "engine/system/math/math.h"

namespace brambleton {

class BodyState;

enum class BodyKind {
    Dynamic,    ///< Falls, and is stopped and pushed by solid colliders.
    Kinematic,  ///< Goes where it is told, and pushes dynamic bodies.
    Static,
};

/// Moves its object, with the colliders on and below it as far as the next body. Its centre of mass is the object's
/// origin.
///
/// The object's transform is the body's pose: write either at any time. A nested body moves on top of its parent's
/// motion. Velocities are kept while the body is disabled.
class Body : public Component {
public:
    static constexpr int HookPriority = -1000;

    Body();
    ~Body() override;
    void Describe(Fields& fields) override;

    BodyKind Kind() const { return kind; }
    void SetKind(BodyKind newKind);
    bool IsKinematic() const { return kind == BodyKind::Kinematic; }
    void SetKinematic(bool kinematic) { SetKind(kinematic ? BodyKind::Kinematic : BodyKind::Dynamic); }

    /// In the world. Writing these places the body at once, and pushes nothing on the way.
    Vec2 Position() const;
    void SetPosition(Vec2 position);
    float Angle() const;
    void SetAngle(float degrees);

    /// Travels to the target during the next solve, in place of its velocity, pushing dynamic bodies.
    void MoveTo(Vec2 position);
    void TurnTo(float degrees);

    Vec2 Velocity() const { return velocity; }
    void SetVelocity(Vec2 newVelocity);

    /// Degrees per second.
    float AngularVelocity() const { return angularVelocity; }
    void SetAngularVelocity(float newVelocity);

    /// Changes the velocity of a dynamic body at once, by `impulse` over the mass.
    void AddImpulse(Vec2 impulse);

    float Mass() const { return mass; }
    void SetMass(float newMass) { mass = newMass; }
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float scale);
    float Drag() const { return drag; }

    /// Locks hold a dynamic body against gravity, contacts and its own velocity.
    void SetLockX(bool on) { lockX = on; }
    void SetLockY(bool on) { lockY = on; }
    void SetLockRotation(bool on) { lockRotation = on; }

private:
    friend class BodyState;

    void OnEnable() override;
    void OnDisable() override;
    void OnTeleported() override;
    void OnParentChanged() override;
    void OnPoseChanged() override { Stir(); }
    void OnFieldsChanged() override { Stir(); }

    /// Tells the solver to take this body in again: it passes over those that rest until something changes.
    void Stir();

    BodyKind kind = BodyKind::Dynamic;
    Vec2 velocity;
    float angularVelocity = 0;
    float mass = 1;
    float gravityScale = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool continuous = false;  ///< Never tunnels through dynamic bodies either.
    bool lockX = false;
    bool lockY = false;
    bool lockRotation = false;
    std::unique_ptr<BodyState> state;  ///< While enabled.
};

}  // namespace brambleton
