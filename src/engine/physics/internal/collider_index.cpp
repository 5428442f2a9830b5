#include "engine/physics/internal/collider_index.h"

#include "engine/system/log.h"

namespace brambleton {

void ColliderIndex::Update(ColliderState& state) {
    if (!IsFinite(state.extent.min + state.extent.max)) {
        Log::Error("The collider on {} has no finite place or size", state.collider.GetObject().Path());
        Remove(state);
    } else if (state.proxy == b2_nullNode) {
        state.proxy = tree.CreateProxy(ToAabb(state.extent), &state);
    } else {
        // Leaving room ahead spares the tree a change in most steps; a jump is no guide to what comes next.
        constexpr float MaxLead = 0.25f;
        Vec2 travelled = state.extent.Center() - FromBox2D(tree.GetFatAABB(state.proxy).GetCenter());
        tree.MoveProxy(state.proxy, ToAabb(state.extent), ToBox2D(glm::clamp(travelled / 2.0f, -MaxLead, MaxLead)));
    }
}

void ColliderIndex::Remove(ColliderState& state) {
    if (state.proxy != b2_nullNode) tree.DestroyProxy(std::exchange(state.proxy, b2_nullNode));
}

}  // namespace brambleton
