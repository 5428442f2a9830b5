#include "engine/physics/internal/collider_state.h"

#include "engine/physics/physics.h"

namespace brambleton {

Shapes ColliderState::CurrentShapes() {
    if (!shapesCurrent || !inWorld) {
        shapes.clear();
        collider.AddShapes(Space(), shapes);
        shapesCurrent = true;
    }
    return shapes;
}

void ColliderState::Refresh() {
    extent = ExtentOf(CurrentShapes());
    layer = collider.GetObject().Layer();
    trigger = collider.trigger;
    if (rebind) {
        Ref<Body> nearest = collider.AttachedBody();
        remake |= nearest != body;
        body = nearest;
    }
    rebind = false;
}

ShapeSpace ColliderState::Space() const {
    const Mat4& world = collider.GetObject().WorldMatrix();
    ShapeSpace space{Vec2(world[3]), Vec2(world[0]), Vec2(world[1])};
    space.origin = space(collider.offset);
    return space;
}

bool ColliderState::Ignores(const ColliderState& other) const {
    return std::ranges::any_of(ignored, [&](const Ref<Collider>& entry) { return entry.Get() == &other.collider; });
}

bool ColliderState::Meets(const ColliderState& other) const {
    bool related = (body && body == other.body) || &collider.GetObject() == &other.collider.GetObject();
    return !related && Physics::LayersMeet(layer, other.layer) && !Ignores(other);
}

}  // namespace brambleton
