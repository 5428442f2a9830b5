#include "engine/physics/internal/physics_world.h"

#include "engine/system/prefetch.h"

namespace brambleton {

[[gnu::always_inline]] inline void PhysicsWorld::ListOnce(List& list, bool& listed, ColliderState& state) {
    if (!std::exchange(listed, true)) list.push_back({&state.collider, &state});
}

/// Passes over those that have been destroyed since they were listed. No action lists anything in the list that it
/// walks, so the walk holds the list as it stands, where the calls that the actions make cannot make it look again.
template <class Action>
void PhysicsWorld::ForEach(const List& list, Action action) {
    const std::span<const Listed> items(list);
    for (size_t i = 0; i < items.size(); ++i) {
        if (i + PrefetchDistance < items.size()) PrefetchWhole(items[i + PrefetchDistance].state);
        if (const Listed& soon = items[std::min(i + PrefetchDistance / 2, items.size() - 1)]; soon.collider) {
            soon.state->FetchAhead();
        }
        if (items[i].collider) action(*items[i].state);
    }
}

void PhysicsWorld::Add(ColliderState& state) {
    state.inWorld = true;
    state.recheck = true;
    InvalidateBody(state);
}

void PhysicsWorld::Remove(ColliderState& state) {
    state.inWorld = false;
    index.Remove(state);
    solver.RemoveFixtures(state);
    reports.EndTouchesOf(state);
}

void PhysicsWorld::ListStale(ColliderState& state) {
    ListOnce(stale, state.stale, state);
}

void PhysicsWorld::InvalidateContacts(ColliderState& state) {
    state.remake = true;
    state.recheck = true;
    Invalidate(state);
}

void PhysicsWorld::InvalidateBody(ColliderState& state) {
    state.rebind = true;
    Invalidate(state);
}

const ColliderIndex& PhysicsWorld::CurrentIndex() {
    RefreshStale();
    return index;
}

void PhysicsWorld::RefreshStale() {
    ForEach(stale, [&](ColliderState& state) {
        if (state.inWorld) {
            // Many a collider is told that its pose changed when it stands where it stood.
            if (state.Refresh() || state.proxy == b2_nullNode) {
                index.Update(state);
                ListOnce(moved, state.moved, state);
            }
            if (!state.trigger || !state.fixtures.empty()) ListOnce(unfitted, state.unfitted, state);
        }
        state.stale = false;
    });
    stale.clear();
}

void PhysicsWorld::Step() {
    RefreshStale();
    index.CountSolve();
    Solve();
    RefreshStale();

    ForEach(moved, [&](ColliderState& state) { FindTriggerOverlaps(state); });
    solver.ListContacts(contacts);
    reports.AddCollisions(contacts);
    reports.Update();
    // The search above has just read each of them, so they need not be fetched ahead again.
    for (const Listed& listed : moved) {
        if (listed.collider) listed.state->moved = false;
    }
    moved.clear();

    reports.Send();
}

void PhysicsWorld::Solve() {
    toFit.clear();
    ForEach(unfitted, [&](ColliderState& state) {
        state.unfitted = false;
        if (state.inWorld) toFit.push_back(&state);
    });
    unfitted.clear();
    solver.Solve(toFit);
}

void PhysicsWorld::FindTriggerOverlaps(ColliderState& state) {
    if (!state.inWorld) return;
    ColliderIndex::ForEachTriggerPartner(state, [&](ColliderState& other) {
        bool otherLooks = other.moved && other.collider.Serial() <= state.collider.Serial();
        if (!otherLooks && state.Meets(other) && Overlap(state.shapes, other.shapes)) {
            reports.AddTriggerOverlap(state, other);
        }
    });
}

}  // namespace brambleton
