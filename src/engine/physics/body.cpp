/*
 * Links a scene component to the physics solver. The pose lives in the object's transform and the
 * velocities and settings live here, while the solver's state for the body is held from `OnEnable`
 * to `OnDisable`. Changes such as a new velocity are stored first, and then `Stir` has the solver
 * take the body in again.
 */
#include "engine/physics/body.h"

#include "engine/physics/internal/physics_world.h"

namespace brambleton {
namespace {

void RebindColliders(const Body& body) {
    for (Collider* collider : body.FindAllInChildren<Collider>()) {
        PhysicsWorld::Get().InvalidateBody(ColliderState::Of(*collider));
    }
}

}  // namespace

REGISTER_COMPONENT(Body);

Body::Body() = default;
// Defined here because `std::unique_ptr` needs the whole `BodyState` to destroy it, and the header
// only declares that class.
Body::~Body() = default;

void Body::Describe(Fields& fields) {
    fields.Optional("kind", kind);
    fields.Optional("mass", mass);
    fields.Optional("gravityScale", gravityScale);
    fields.Optional("drag", drag);
    fields.Optional("angularDrag", angularDrag);
    fields.Optional("continuous", continuous);
    fields.Optional("lockX", lockX);
    fields.Optional("lockY", lockY);
    fields.Optional("lockRotation", lockRotation);
}

Vec2 Body::Position() const {
    return GetObject().Position2D();
}

void Body::SetPosition(Vec2 position) {
    GetObject().SetPosition(position);
}

float Body::Angle() const {
    return GetObject().Angle();
}

void Body::SetAngle(float degrees) {
    // Keeps the turn about x and y, and replaces only the one about z.
    Vec3 angles = ToEuler(GetObject().Rotation());
    GetObject().SetRotation(FromEuler({angles.x, angles.y, degrees}));
}

void Body::SetKind(BodyKind newKind) {
    kind = newKind;
    Stir();
}

void Body::MoveTo(Vec2 position) {
    // The target is part of the solver's state, so one given while the body is disabled is
    // dropped, not kept for later.
    if (state) state->targetPosition = position;
    Stir();
}

void Body::TurnTo(float degrees) {
    if (state) state->targetAngle = degrees;
    Stir();
}

void Body::SetVelocity(Vec2 newVelocity) {
    velocity = newVelocity;
    Stir();
}

void Body::SetAngularVelocity(float newVelocity) {
    angularVelocity = newVelocity;
    Stir();
}

void Body::SetGravityScale(float scale) {
    gravityScale = scale;
    Stir();
}

void Body::AddImpulse(Vec2 impulse) {
    // The mass check also keeps the division from meeting zero. An impulse of 6 on a mass of 2
    // adds 3 to the velocity.
    if (kind == BodyKind::Dynamic && mass > 0) velocity += impulse / mass;
}

void Body::OnEnable() {
    state = PhysicsWorld::Get().solver.AddBody(*this);
    RebindColliders(*this);
}

void Body::OnDisable() {
    PhysicsWorld::Get().solver.RemoveBody(std::move(state));
    RebindColliders(*this);
}

void Body::OnTeleported() {
    if (!state) return;
    // A target set before the teleport would otherwise still draw the body away from its new
    // place.
    state->targetPosition.reset();
    state->targetAngle.reset();
}

void Body::Stir() {
    if (state) PhysicsWorld::Get().solver.Stir(*state);
}

void Body::OnParentChanged() {
    // Without a state it is in nobody's nesting, and has nobody enabled below it to carry.
    if (state) PhysicsWorld::Get().solver.Reparented(*state);
}

}  // namespace brambleton
