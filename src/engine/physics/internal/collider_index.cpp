#include "engine/physics/internal/collider_index.h"

#include "engine/physics/physics.h"
#include "engine/system/log.h"

namespace brambleton {

void ColliderIndex::Update(ColliderState& state, Vec2 travelled) {
    if (!IsFinite(state.extent.min + state.extent.max)) {
        Log::Error("The collider on {} has no finite place or size", state.collider.GetObject().Path());
        return Remove(state);
    }
    bool relink = state.proxyIsTrigger != state.trigger || state.linkedLayer != state.layer;
    if (state.proxy != b2_nullNode && relink) Remove(state);
    if (state.proxy == b2_nullNode) {
        state.proxyIsTrigger = state.trigger;
        state.linkedLayer = state.layer;
        state.proxy = TreeFor(state.trigger).CreateProxy(ToAabb(state.extent), &state);
        return Link(state);
    }
    // The tree keeps a box a little larger than the collider, stretched the way it goes, and changes only once the
    // collider leaves it. A jump is no guide to what comes next.
    constexpr float MaxLead = 0.25f;
    if (!IsFinite(travelled)) travelled = {};
    b2Vec2 lead = ToBox2D(glm::clamp(travelled, -MaxLead, MaxLead));
    if (TreeFor(state.trigger).MoveProxy(state.proxy, ToAabb(state.extent), lead)) {
        Unlink(state);
        Link(state);
    }
}

void ColliderIndex::Remove(ColliderState& state) {
    Unlink(state);
    if (state.proxy != b2_nullNode) TreeFor(state.proxyIsTrigger).DestroyProxy(std::exchange(state.proxy, b2_nullNode));
}

void ColliderIndex::Link(ColliderState& state) {
    b2AABB box = TreeFor(state.trigger).GetFatAABB(state.proxy);
    auto link = [&](const b2DynamicTree& tree) {
        struct Callback {
            const b2DynamicTree& tree;
            ColliderState& state;

            bool QueryCallback(int proxy) {
                auto& other = *static_cast<ColliderState*>(tree.GetUserData(proxy));
                if (&other == &state || !Physics::LayersMeet(state.layer, other.layer)) return true;
                state.partners.push_back(&other);
                other.partners.push_back(&state);
                return true;
            }
        } callback{tree, state};
        tree.Query(&callback, box);
    };
    link(triggers);
    if (state.trigger) link(solids);
}

void ColliderIndex::Unlink(ColliderState& state) {
    for (ColliderState* other : state.partners) std::erase(other->partners, &state);
    state.partners.clear();
}

}  // namespace brambleton
