#include "engine/physics/internal/physics_world.h"

namespace brambleton {
namespace {

void ListOnce(std::vector<Ref<Collider>>& list, bool& listed, Collider& collider) {
    if (!std::exchange(listed, true)) list.emplace_back(&collider);
}

/// Passes over those that have been destroyed since they were listed.
template <class Action>
void ForEach(const std::vector<Ref<Collider>>& list, Action action) {
    for (Collider* collider : list) {
        if (collider) action(ColliderState::Of(*collider));
    }
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld& world = *new PhysicsWorld;  // Never freed, so that it outlives every component.
    return world;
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

void PhysicsWorld::Invalidate(ColliderState& state) {
    state.shapesCurrent = false;
    if (state.inWorld) ListOnce(stale, state.stale, state.collider);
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
                ListOnce(moved, state.moved, state.collider);
            }
            if (!state.trigger || !state.fixtures.empty()) ListOnce(unfitted, state.unfitted, state.collider);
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
    ForEach(moved, [](ColliderState& state) { state.moved = false; });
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
