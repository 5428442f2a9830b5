#pragma once

#include <vector>

#include "engine/physics/internal/collider_index.h"
#include "engine/physics/internal/contact_reports.h"
#include "engine/physics/internal/solver.h"

namespace brambleton {

/// Ties the parts of physics together, and keeps them up with the colliders.
class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    void Add(ColliderState& state);
    void Remove(ColliderState& state);

    /// Its pose or shape changed.
    void Invalidate(ColliderState& state);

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
    void RefreshStale();
    void Solve();
    void FindTriggerOverlaps(ColliderState& state);

    ColliderIndex index;
    std::vector<Ref<Collider>> stale;
    std::vector<Ref<Collider>> moved;
    std::vector<Ref<Collider>> unfitted;
    std::vector<ColliderState*> toFit;
    std::vector<SolidContact> contacts;
};

}  // namespace brambleton
