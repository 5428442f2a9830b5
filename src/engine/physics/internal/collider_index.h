#pragma once

#include <box2d/b2_dynamic_tree.h>

#include "engine/physics/internal/box2d_math.h"
#include "engine/physics/internal/collider_state.h"

namespace brambleton {

/// Finds enabled colliders by area, for queries and triggers.
class ColliderIndex {
public:
    /// Enters it, or follows its new extent. One that is nowhere, having a number out of range, is left out.
    void Update(ColliderState& state);
    void Remove(ColliderState& state);

    /// Calls `visit(ColliderState&)` for each collider whose extent reaches the area, in no particular order.
    template <class Visitor>
    void ForEachNear(const Rect& area, float margin, Visitor visit) const {
        struct Callback {
            const b2DynamicTree& tree;
            b2AABB area;
            Visitor& visit;

            bool QueryCallback(int proxy) {
                auto& state = *static_cast<ColliderState*>(tree.GetUserData(proxy));
                if (b2TestOverlap(area, ToAabb(state.extent))) visit(state);
                return true;
            }
        } callback{tree, ToAabb(area, margin + ConvexShape::Tolerance), visit};
        if (IsFinite(area.min + area.max)) tree.Query(&callback, callback.area);
    }

private:
    b2DynamicTree tree;
};

}  // namespace brambleton
