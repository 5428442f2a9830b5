/*
 * Builds a capsule from the scaled axes, as a segment between two cap centres and a radius.
 */
#include "engine/physics/capsule_collider.h"

#include "engine/physics/internal/convex_shape.h"

namespace brambleton {

REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Optional("size", size);
}

void CapsuleCollider::SetSize(Vec2 newSize) {
    if (std::exchange(size, newSize) != newSize) ShapeChanged();
}

void CapsuleCollider::AddShapes(const ShapeSpace& space, ShapeList& shapes) const {
    Vec2 along = space.yAxis * (size.y / 2);
    Vec2 across = space.xAxis * (size.x / 2);
    // The longer half axis after scaling carries the segment, so a capsule can lie on its side.
    if (glm::length(across) > glm::length(along)) std::swap(along, across);

    float radius = glm::length(across);
    // Half axes of 0.5 and 0.25 give a radius of 0.25 and ends 0.25 from the origin.
    Vec2 toEnd = along - Normalized(along) * radius;
    shapes.push_back(ConvexShape::Capsule(space.origin - toEnd, space.origin + toEnd, radius));
}

}  // namespace brambleton
