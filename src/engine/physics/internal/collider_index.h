#pragma once

#include <box2d/b2_dynamic_tree.h>

#include "engine/physics/internal/box2d_math.h"
#include "engine/physics/internal/collider_state.h"

namespace brambleton {

/// Finds enabled colliders by area, for queries and triggers. Solid colliders and triggers lie in trees of their own,
/// so that a search for one kind never walks the other. The trees hold boxes a little larger than the colliders, and
/// each collider keeps the list of those whose boxes meet its own, on layers that meet its own, and that a trigger
/// could report (`partners`), which changes only when one of the boxes is moved or a layer changes.
class ColliderIndex {
public:
    enum class Kinds { Solids, Triggers, All };

    /// Enters it, or follows its new extent. One that is nowhere, having a number out of range, is left out.
    void Update(ColliderState& state);
    void Remove(ColliderState& state);

    /// Counts the solves, by which the index measures how fast colliders go.
    void CountSolve() { ++solves; }

    /// Calls `visit(ColliderState&)` for each collider of those kinds and layers whose extent reaches the area, in no
    /// particular order.
    template <class Visitor>
    void ForEachNear(const Rect& area, float margin, Kinds kinds, LayerMask layers, Visitor visit) const {
        b2AABB box = ToAabb(area, margin + ConvexShape::Tolerance);
        if (!IsFinite(area.min + area.max)) return;
        if (kinds != Kinds::Triggers) Query(solids, solidLayers, box, layers, visit);
        if (kinds != Kinds::Solids) Query(triggers, triggerLayers, box, layers, visit);
    }

    /// Calls `visit(ColliderState&)` for each collider that could overlap it as a trigger, or overlap a trigger.
    template <class Visitor>
    static void ForEachTriggerPartner(const ColliderState& state, Visitor visit) {
        b2AABB box = ToAabb(state.extent, ConvexShape::Tolerance);
        for (ColliderState* other : state.partners) {
            if (b2TestOverlap(box, ToAabb(other->extent))) visit(*other);
        }
    }

private:
    /// How far it goes in a step and whether it turns, as since it was last measured in an earlier step.
    void MeasureMotion(ColliderState& state) const;
    /// Whether the tree's box for a collider that now holds `held` and goes by `lead` can stay as it is.
    static bool StillHolds(const b2AABB& box, const b2AABB& held, b2Vec2 lead);
    /// The area that the tree's box is to hold, at least its extent.
    static Rect HeldArea(ColliderState& state);
    void Link(ColliderState& state);
    static void Unlink(ColliderState& state);

    /// The layers are read first, from where they lie together, so that a collider on a layer left out costs its
    /// own state no read.
    template <class Visitor>
    static void Query(const b2DynamicTree& tree, const std::vector<uint8_t>& layerOf, const b2AABB& area,
                      LayerMask layers, Visitor& visit) {
        struct Callback {
            const b2DynamicTree& tree;
            const std::vector<uint8_t>& layerOf;
            b2AABB area;
            LayerMask layers;
            Visitor& visit;

            bool QueryCallback(int proxy) {
                if (!layers.Has(layerOf[proxy])) return true;
                auto& state = *static_cast<ColliderState*>(tree.GetUserData(proxy));
                if (b2TestOverlap(area, ToAabb(state.extent))) visit(state);
                return true;
            }
        } callback{tree, layerOf, area, layers, visit};
        tree.Query(&callback, area);
    }

    b2DynamicTree& TreeFor(bool trigger) { return trigger ? triggers : solids; }
    std::vector<uint8_t>& LayersFor(bool trigger) { return trigger ? triggerLayers : solidLayers; }

    b2DynamicTree solids;
    b2DynamicTree triggers;
    /// The layer of each collider in the tree, by its proxy there.
    std::vector<uint8_t> solidLayers;
    std::vector<uint8_t> triggerLayers;
    int64_t solves = 0;
};

}  // namespace brambleton
