#include "engine/physics/internal/collider_state.h"

#include "engine/physics/physics.h"

namespace brambleton {
namespace {

/// By value, as floats compare: a zero of either sign is the same zero, and a corner that is not a number differs.
bool SameShape(const ConvexShape& a, const ConvexShape& b) {
    if (a.count != b.count || a.radius != b.radius) return false;
    for (int i = 0; i < a.count; ++i) {
        if (a.corners[i] != b.corners[i]) return false;
    }
    return true;
}

bool SameShapes(Shapes a, const ShapeList& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!SameShape(a[i], b[i])) return false;
    }
    return true;
}

}  // namespace

bool ColliderState::Refresh() {
    Shapes current = CurrentShapes();
    bool changed = std::exchange(recheck, false) || !SameShapes(current, refreshedShapes);
    if (changed && current.size() == 1 && refreshedShapes.size() == 1) {
        // Nearly every collider, copied without a call, and only as many corners as are read.
        ConvexShape& kept = refreshedShapes.front();
        kept.count = current.front().count;
        kept.radius = current.front().radius;
        std::copy_n(current.front().corners.begin(), kept.count, kept.corners.begin());
    } else if (changed) {
        refreshedShapes.assign(current.begin(), current.end());
    }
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

bool ColliderState::Ignores(const ColliderState& other) const {
    return std::ranges::any_of(ignored, [&](const Ref<Collider>& entry) { return entry.Get() == &other.collider; });
}

bool ColliderState::Meets(const ColliderState& other) const {
    bool related = (body && body == other.body) || &collider.GetObject() == &other.collider.GetObject();
    return !related && Physics::LayersMeet(layer, other.layer) && !Ignores(other);
}

}  // namespace brambleton
