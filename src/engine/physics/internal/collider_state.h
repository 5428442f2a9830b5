#pragma once

#include <vector>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/convex_shape.h"
#include "engine/system/prefetch.h"

class b2Fixture;

namespace brambleton {

/// What the physics world keeps about one collider. Changes are only noted when they happen, and caught up with in
/// bulk.
struct alignas(64) ColliderState {
    explicit ColliderState(Collider& collider) : collider(collider) {}

    static ColliderState& Of(const Collider& collider) { return *collider.state; }

    /// Up to date, whether the collider is enabled or not.
    Shapes CurrentShapes();

    /// Reads the shape, layer and body from the collider. Whether any of them differ from the last time, or what it
    /// meets was changed in between.
    bool Refresh();

    ShapeSpace Space() const;
    bool Ignores(const ColliderState& other) const;

    /// Whether the two may collide or report to each other at all.
    bool Meets(const ColliderState& other) const;

    /// Starts loading what a refresh, a trigger search and a fit read besides this state, for a walk that comes to it
    /// soon.
    void FetchAhead() const;

    // What every walk over the colliders reads comes first, then the shapes, then what the index and the solver keep,
    // so that one whose pose changed costs few lines of memory to refresh.
    Collider& collider;
    bool inWorld = false;
    bool shapesCurrent = false;
    bool stale = false;     ///< Awaits `Refresh`.
    bool rebind = true;     ///< May have another body.
    bool moved = false;     ///< Its trigger overlaps need testing again.
    bool unfitted = false;  ///< Its fixtures need checking.
    bool remake = false;    ///< Its fixtures are wrong even if they have the right shape.
    bool recheck = true;    ///< What it meets changed, so that its trigger overlaps need testing even at rest.
    bool trigger = false;
    bool proxyIsTrigger = false;  ///< Which of the index's trees holds it.
    bool turning = false;         ///< Its extent changed its size at the index's last measure.
    int layer = 0;
    int proxy = -1;
    int linkedLayer = 0;  ///< Its layer when its partners were found, which leaves out those of layers it never meets.
    Ref<Body> body;
    Rect extent;
    ShapeList shapes;
    ShapeList refreshedShapes;  ///< As they were at the last `Refresh`.

    std::vector<ColliderState*> partners;  ///< Kept by the index.
    Rect boxInTree;                        ///< The index's box for it.
    Vec2 pace;                             ///< How far it goes in a step, as the index last measured.
    float heldReach = 0;                   ///< The longest from its object's origin while it turns.
    Vec2 pacedFrom;                        ///< Its centre then.
    Vec2 pacedSize;                        ///< The size of its extent then.
    int64_t pacedStep = 0;                 ///< The solve of that measure, as the index counts them.
    std::vector<b2Fixture*> fixtures;
    ShapeList fixtureShapes;  ///< In the body's space.
    std::vector<Ref<Collider>> ignored;
    int touchCount = 0;
};

// Made anew for every moved collider, or called for each in a walk, so kept where the compiler can fold them in.

inline ShapeSpace ColliderState::Space() const {
    const Mat4& world = collider.GetObject().WorldMatrix();
    ShapeSpace space{Vec2(world[3]), Vec2(world[0]), Vec2(world[1])};
    space.origin = space(collider.offset);
    return space;
}

inline void ColliderState::FetchAhead() const {
    Prefetch(&collider, 64);
    // A single shape lies within the state, which the walk fetches whole.
    if (shapes.size() > 1) Prefetch(shapes.data(), shapes.size() * sizeof(ConvexShape));
    if (refreshedShapes.size() > 1) Prefetch(refreshedShapes.data(), refreshedShapes.size() * sizeof(ConvexShape));
    Prefetch(partners.data(), partners.size() * sizeof(ColliderState*));
}

inline Shapes ColliderState::CurrentShapes() {
    if (!shapesCurrent || !inWorld) {
        shapes.clear();
        collider.AddShapes(Space(), shapes);
        shapesCurrent = true;
    }
    return shapes;
}

}  // namespace brambleton
