#pragma once

#include <box2d/b2_dynamic_tree.h>

#include <array>
#include <bit>

#include "engine/physics/internal/box2d_math.h"
#include "engine/physics/internal/collider_state.h"
#include "engine/scene/objects/layers.h"

namespace brambleton {

/// Finds enabled colliders by area, for queries and triggers. Solid colliders and triggers of each layer lie in a tree
/// of their own, so that a search walks only the kinds and layers that it asks for: a character's own parts, stacked
/// where it stands, cost the search for what it stands on nothing. The trees hold boxes a little larger than the
/// colliders, and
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
        if (kinds != Kinds::Triggers) solids.Query(box, layers, visit);
        if (kinds != Kinds::Solids) triggers.Query(box, layers, visit);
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
    /// Out of the walk that most refreshes take, which ends at a box that still holds its collider.
    [[gnu::noinline]] void DropUnplaceable(ColliderState& state);
    [[gnu::noinline]] void Enter(ColliderState& state);
    [[gnu::noinline]] void Move(ColliderState& state, const b2AABB& held, b2Vec2 lead);
    /// How far it goes in a step and whether it turns, as since it was last measured in an earlier step.
    void MeasureMotion(ColliderState& state) const;
    /// Notes the box that the tree now holds for it, where a refresh reads it without a visit to the tree.
    void KeepBox(ColliderState& state);
    /// Whether the tree's box for a collider that now holds `held` and goes by `lead` can stay as it is.
    static bool StillHolds(const b2AABB& box, const b2AABB& held, b2Vec2 lead);
    /// The area that the tree's box is to hold, at least its extent.
    static Rect HeldArea(ColliderState& state);
    [[gnu::noinline]] static Rect TurningArea(ColliderState& state);
    void Link(ColliderState& state);
    static void Unlink(ColliderState& state);

    /// A tree for each layer, of one kind of collider.
    struct Forest {
        std::array<b2DynamicTree, Layers::Total> trees;
        std::array<int, Layers::Total> counts{};
        LayerMask filled;  ///< The layers whose trees hold any.

        int Add(const b2AABB& box, ColliderState& state, int layer);
        void Remove(int proxy, int layer);

        template <class Visitor>
        void Query(const b2AABB& area, LayerMask layers, Visitor& visit) const {
            for (uint32_t bits = (layers & filled).bits; bits != 0; bits &= bits - 1) {
                const b2DynamicTree& tree = trees[std::countr_zero(bits)];
                struct Callback {
                    const b2DynamicTree& tree;
                    b2AABB area;
                    Visitor& visit;

                    bool QueryCallback(int proxy) {
                        auto& state = *static_cast<ColliderState*>(tree.GetUserData(proxy));
                        if (b2TestOverlap(area, ToAabb(state.extent))) visit(state);
                        return true;
                    }
                } callback{tree, area, visit};
                tree.Query(&callback, area);
            }
        }
    };

    Forest& ForestFor(bool trigger) { return trigger ? triggers : solids; }
    /// The tree that holds it.
    b2DynamicTree& TreeOf(const ColliderState& state) {
        return ForestFor(state.proxyIsTrigger).trees[state.linkedLayer];
    }

    Forest solids;
    Forest triggers;
    int64_t solves = 0;
};

}  // namespace brambleton
