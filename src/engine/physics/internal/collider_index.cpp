#include "engine/physics/internal/collider_index.h"

#include "engine/system/log.h"

namespace brambleton {

void ColliderIndex::Update(ColliderState& state, Vec2 travelled) {
    if (!IsFinite(state.extent.min + state.extent.max)) {
        Log::Error("The collider on {} has no finite place or size", state.collider.GetObject().Path());
        return Remove(state);
    }
    if (state.proxy != b2_nullNode && state.proxyIsTrigger != state.trigger) Remove(state);
    if (state.proxy == b2_nullNode) {
        state.proxyIsTrigger = state.trigger;
        state.proxy = TreeFor(state.trigger).CreateProxy(ToAabb(state.extent), &state);
        return;
    }
    // The tree keeps a box a little larger than the collider, stretched the way it goes, and changes only once the
    // collider leaves it. A jump is no guide to what comes next.
    constexpr float MaxLead = 0.25f;
    if (!IsFinite(travelled)) travelled = {};
    TreeFor(state.trigger)
        .MoveProxy(state.proxy, ToAabb(state.extent), ToBox2D(glm::clamp(travelled, -MaxLead, MaxLead)));
}

void ColliderIndex::Remove(ColliderState& state) {
    if (state.proxy != b2_nullNode) TreeFor(state.proxyIsTrigger).DestroyProxy(std::exchange(state.proxy, b2_nullNode));
}

}  // namespace brambleton
