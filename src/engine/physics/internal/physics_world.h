#pragma once

#include <vector>

#include "engine/physics/internal/collider_index.h"
#include "engine/physics/internal/contact_reports.h"
#include "engine/physics/internal/solver.h"

namespace brambleton {

/// Ties the parts of physics together, and keeps them up with the colliders.
class PhysicsWorld {
public:
    static PhysicsWorld& Get() {
        static PhysicsWorld& world = *new PhysicsWorld;  // Never freed, so that it outlives every component.
        return world;
    }

    void Add(ColliderState& state);
    void Remove(ColliderState& state);

    /// Its pose or shape changed. Told of every move of every collider, so kept where the caller can fold it in.
    void Invalidate(ColliderState& state) {
        state.shapesCurrent = false;
        if (state.inWorld && !state.stale) ListStale(state);
    }

    /// What it meets, or how, changed.
    void InvalidateContacts(ColliderState& state);

    /// Its nearest body may have changed.
    void InvalidateBody(ColliderState& state);

    /// With every earlier write in it.
    const ColliderIndex& CurrentIndex();

    void Step();

    Solver solver;
    ContactReports reports;

private:
    void ListStale(ColliderState& state);
    void RefreshStale();
    void Solve();
    void FindTriggerOverlaps(ColliderState& state);

    /// Its state at hand, so that a walk over the list can fetch the next ones ahead.
    struct Listed {
        Ref<Collider> collider;
        ColliderState* state;
    };
    using List = std::vector<Listed>;

    static void ListOnce(List& list, bool& listed, ColliderState& state);
    template <class Action>
    static void ForEach(const List& list, Action action);

    ColliderIndex index;
    List stale;
    List moved;
    List unfitted;
    std::vector<ColliderState*> toFit;
    std::vector<SolidContact> contacts;
};

}  // namespace brambleton
