/*
 * Supplies a box as one convex piece, and reports a new size only when it differs.
 */
#include "engine/physics/box_collider.h"

#include "engine/physics/internal/convex_shape.h"

namespace brambleton {

REGISTER_COMPONENT(BoxCollider);

void BoxCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Optional("size", size);
    fields.Optional("inset", inset);
}

void BoxCollider::SetSize(Vec2 newSize) {
    if (std::exchange(size, newSize) != newSize) ShapeChanged();
}

void BoxCollider::AddShapes(const ShapeSpace& space, ShapeList& shapes) const {
    // The inset comes off both ends: a size of 1 with an inset of 0.1 leaves 0.8.
    shapes.emplace_back().SetBox(space, size - 2 * inset);
}

}  // namespace brambleton
