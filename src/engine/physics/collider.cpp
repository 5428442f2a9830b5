/*
 * Ties a collider component to the physics world. Setters and scene hooks tell the world what has
 * gone stale: the shape, the contacts or the body it belongs to. The measuring methods work on the
 * current shapes, which they ask of the state at each call, and treat a point as a circle of
 * radius 0.
 */
#include "engine/physics/collider.h"

#include "engine/physics/internal/physics_world.h"

namespace brambleton {

Collider::Collider() : state(std::make_unique<ColliderState>(*this)) {}
// Defined here because the unique_ptr needs the whole ColliderState to delete it.
Collider::~Collider() = default;

void Collider::Describe(Fields& fields) {
    fields.Optional("offset", offset);
    fields.Optional("trigger", trigger);
    fields.Optional("friction", friction);
    fields.Optional("bounciness", bounciness);
}

void Collider::SetTrigger(bool on) {
    // The shape stays as it was, so contacts alone are invalidated.
    if (std::exchange(trigger, on) != on) PhysicsWorld::Get().InvalidateContacts(*state);
}

void Collider::SetOffset(Vec2 newOffset) {
    if (std::exchange(offset, newOffset) != newOffset) ShapeChanged();
}

Body* Collider::AttachedBody() const {
    return BodyState::Nearest(&GetObject());
}

Bounds Collider::WorldBounds() const {
    Rect extent = ExtentOf(state->CurrentShapes());
    return {ToVec3(extent.Center(), GetObject().Position().z), ToVec3(extent.Size())};
}

bool Collider::Contains(Vec2 point) const {
    const ConvexShape dot[] = {ConvexShape::Circle(point, 0)};
    return Overlap(state->CurrentShapes(), dot);
}

Vec2 Collider::ClosestPoint(Vec2 point) const {
    const ConvexShape dot[] = {ConvexShape::Circle(point, 0)};
    Separation separation = Separate(state->CurrentShapes(), dot);
    // At distance 0 the point itself comes back too.
    return separation.distance > 0 ? separation.ownPoint : point;
}

Separation Collider::SeparationFrom(const Collider& other) const {
    Shapes own = state->CurrentShapes();
    return Separate(own, other.state->CurrentShapes());
}

bool Collider::IsTouching(const Collider& other) const {
    return PhysicsWorld::Get().reports.AreTouching(*state, *other.state);
}

std::vector<Vec2> Collider::Outline() const {
    // Takes the first piece alone and needs at least one, so a shape of several pieces has to
    // override this.
    return state->CurrentShapes().front().Outline();
}

void Collider::ShapeChanged() {
    PhysicsWorld::Get().Invalidate(*state);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Add(*state);
}

void Collider::OnDisable() {
    PhysicsWorld::Get().Remove(*state);
}

void Collider::OnPoseChanged() {
    ShapeChanged();
}

void Collider::OnParentChanged() {
    // Under a new parent, another body may be the nearest.
    PhysicsWorld::Get().InvalidateBody(*state);
}

void Collider::OnLayerChanged() {
    PhysicsWorld::Get().InvalidateContacts(*state);
}

void Collider::OnFieldsChanged() {
    PhysicsWorld::Get().InvalidateContacts(*state);
}

}  // namespace brambleton
