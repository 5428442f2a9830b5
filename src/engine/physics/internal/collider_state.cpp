#include "engine/physics/internal/collider_state.h"

#include "engine/physics/physics.h"
#include "engine/system/prefetch.h"

namespace brambleton {
namespace {

bool SameShape(const ConvexShape& a, const ConvexShape& b) {
    return a.radius == b.radius && std::ranges::equal(a.Corners(), b.Corners());
}

}  // namespace

Shapes ColliderState::CurrentShapes() {
    if (!shapesCurrent || !inWorld) {
        shapes.clear();
        collider.AddShapes(Space(), shapes);
        shapesCurrent = true;
    }
    return shapes;
}

bool ColliderState::Refresh() {
    Shapes current = CurrentShapes();
    bool changed = std::exchange(recheck, false) || !std::ranges::equal(current, refreshedShapes, SameShape);
    if (changed) refreshedShapes.assign(current.begin(), current.end());
    extent = ExtentOf(current);
    int newLayer = collider.GetObject().Layer();
    changed |= newLayer != layer || collider.trigger != trigger;
    layer = newLayer;
    trigger = collider.trigger;
    if (std::exchange(rebind, false)) {
        Ref<Body> nearest = collider.AttachedBody();
        if (nearest != body) changed = remake = true;
        body = nearest;
    }
    return changed;
}

void ColliderState::FetchAhead() const {
    Prefetch(&collider, 64);
    Prefetch(shapes.data(), shapes.size() * sizeof(ConvexShape));
    Prefetch(refreshedShapes.data(), refreshedShapes.size() * sizeof(ConvexShape));
    Prefetch(partners.data(), partners.size() * sizeof(ColliderState*));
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
