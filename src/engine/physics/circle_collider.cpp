/*
 * Supplies a circle as one convex piece about the origin of its shape space.
 */
#include "engine/physics/circle_collider.h"

#include "engine/physics/internal/convex_shape.h"

namespace brambleton {

REGISTER_COMPONENT(CircleCollider);

void CircleCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Optional("radius", radius);
}

void CircleCollider::SetRadius(float newRadius) {
    if (std::exchange(radius, newRadius) != newRadius) ShapeChanged();
}

void CircleCollider::AddShapes(const ShapeSpace& space, ShapeList& shapes) const {
    // Axes of length 2 and 3 turn a radius of 0.5 into 1.5.
    float scale = std::max(glm::length(space.xAxis), glm::length(space.yAxis));
    // A negative radius counts by its size.
    shapes.push_back(ConvexShape::Circle(space.origin, std::abs(radius) * scale));
}

}  // namespace brambleton
