#include "engine/physics/internal/collider_index.h"

#include "engine/physics/physics.h"
#include "engine/system/log.h"

namespace brambleton {

void ColliderIndex::KeepBox(ColliderState& state) {
    const b2AABB& box = TreeOf(state).GetFatAABB(state.proxy);
    state.boxInTree = {FromBox2D(box.lowerBound), FromBox2D(box.upperBound)};
}

[[gnu::always_inline]] inline bool ColliderIndex::StillHolds(const b2AABB& box, const b2AABB& held, b2Vec2 lead) {
    // The tree shrinks a box as soon as it reaches further than its margin behind the collider, which a collider that
    // keeps going does after a few steps, long before it leaves the box at the front. Such a box is no larger than when
    // it was made, so it is kept while it reaches no further on any side than the tree would now stretch one ahead,
    // whichever way the collider turns. One that stops still has its box shrunk at once.
    const float ahead = b2_aabbMultiplier * lead.Length() + 5 * b2_aabbExtension;
    const b2Vec2 reach(ahead, ahead);
    b2AABB loosest{held.lowerBound - reach, held.upperBound + reach};
    return box.Contains(held) && loosest.Contains(box);
}

[[gnu::always_inline]] inline void ColliderIndex::MeasureMotion(ColliderState& state) const {
    // Measured once a step: a collider seen again within the step, part of the way, would otherwise give the tree a
    // shorter lead than the last, which it takes for a stop and answers by shrinking the box anew.
    const int64_t step = solves;
    if (step == state.pacedStep) return;
    const Vec2 center = state.extent.Center();
    const Vec2 size = state.extent.Size();
    state.pace = (center - state.pacedFrom) / static_cast<float>(step - state.pacedStep);
    if (!IsFinite(state.pace)) state.pace = {};
    state.turning = glm::any(glm::greaterThan(glm::abs(size - state.pacedSize), Vec2(ConvexShape::Tolerance)));
    state.pacedFrom = center;
    state.pacedSize = size;
    state.pacedStep = step;
}

[[gnu::always_inline]] inline Rect ColliderIndex::HeldArea(ColliderState& state) {
    // Its extent changes shape as it turns, and a turning blade would leave any box fitted to the extent within a few
    // steps; the one that holds it at every angle about its object's origin leaves only as it goes. A blade that also
    // grows and shrinks, as a propeller seen edge on does, keeps the longest reach it has had while it turns, or its
    // box would be too small or too large by turns.
    if (!state.turning) [[likely]] {
        state.heldReach = 0;
        return state.extent;
    }
    return TurningArea(state);
}

Rect ColliderIndex::TurningArea(ColliderState& state) {
    const Vec2 pivot = state.collider.GetObject().Position2D();
    for (const ConvexShape& shape : state.shapes) {
        // The farthest corner by the square of its distance, then its root: a root and a sum keep the order of what
        // they are given, so this is the longest of the corners' own reaches, with one root to wait for, not four.
        float farthest = -1;
        for (Vec2 corner : shape.Corners()) {
            const Vec2 apart = pivot - corner;
            farthest = std::max(farthest, glm::dot(apart, apart));
        }
        if (farthest >= 0) state.heldReach = std::max(state.heldReach, std::sqrt(farthest) + shape.radius);
    }
    return state.extent.Union(Rect::Around(pivot, Vec2(2 * state.heldReach)));
}

void ColliderIndex::Update(ColliderState& state) {
    if (!IsFinite(state.extent.min + state.extent.max)) [[unlikely]]
        return DropUnplaceable(state);
    bool relink = state.proxyIsTrigger != state.trigger || state.linkedLayer != state.layer;
    if (state.proxy == b2_nullNode || relink) [[unlikely]]
        return Enter(state);
    // The tree keeps a box a little larger than the collider, stretched the way it goes by four times the lead, and
    // changes only once the collider leaves it. A jump is no guide to what comes next. The callers sort what the trees
    // give them, so how long a box is changes which partners the trigger search looks at and dismisses, never what it
    // or a query finds; and a box put back, with its partners found anew, costs as much as a few hundred partners
    // looked at. Eight steps of lead put back half as many boxes as four did, the floating platforms' and the
    // wheels' seats' little more than a third as often, for a fifth more partners looked at.
    constexpr float StepsOfLead = 8;
    constexpr float MaxLead = 1;
    MeasureMotion(state);
    b2Vec2 lead = ToBox2D(glm::clamp(state.pace * StepsOfLead, -MaxLead, MaxLead));
    const b2AABB held = ToAabb(HeldArea(state));
    if (StillHolds(ToAabb(state.boxInTree), held, lead)) return;
    Move(state, held, lead);
}

void ColliderIndex::DropUnplaceable(ColliderState& state) {
    Log::Error("The collider on {} has no finite place or size", state.collider.GetObject().Path());
    Remove(state);
}

void ColliderIndex::Enter(ColliderState& state) {
    if (state.proxy != b2_nullNode) Remove(state);
    state.proxyIsTrigger = state.trigger;
    state.linkedLayer = state.layer;
    state.proxy = ForestFor(state.trigger).Add(ToAabb(state.extent), state, state.layer);
    KeepBox(state);
    state.pace = {};
    state.turning = false;
    state.heldReach = 0;
    state.pacedFrom = state.extent.Center();
    state.pacedSize = state.extent.Size();
    state.pacedStep = solves;
    Link(state);
}

void ColliderIndex::Move(ColliderState& state, const b2AABB& held, b2Vec2 lead) {
    if (TreeOf(state).MoveProxy(state.proxy, held, lead)) {
        KeepBox(state);
        Unlink(state);
        Link(state);
    }
}

void ColliderIndex::Remove(ColliderState& state) {
    Unlink(state);
    if (state.proxy != b2_nullNode) {
        ForestFor(state.proxyIsTrigger).Remove(std::exchange(state.proxy, b2_nullNode), state.linkedLayer);
    }
}

void ColliderIndex::Link(ColliderState& state) {
    const b2AABB box = ToAabb(state.boxInTree);
    const LayerMask meeting = Physics::LayersMeeting(state.layer);
    auto link = [&](ColliderState& other) {
        if (&other == &state) return;
        state.partners.push_back(&other);
        other.partners.push_back(&state);
    };
    // Boxes that meet its own box, not only its extent.
    auto linkAll = [&](const Forest& forest) {
        for (uint32_t bits = (meeting & forest.filled).bits; bits != 0; bits &= bits - 1) {
            const b2DynamicTree& tree = forest.trees[std::countr_zero(bits)];
            struct Callback {
                const b2DynamicTree& tree;
                decltype(link)& visit;

                bool QueryCallback(int proxy) {
                    visit(*static_cast<ColliderState*>(tree.GetUserData(proxy)));
                    return true;
                }
            } callback{tree, link};
            tree.Query(&callback, box);
        }
    };
    linkAll(triggers);
    if (state.trigger) linkAll(solids);
}

int ColliderIndex::Forest::Add(const b2AABB& box, ColliderState& state, int layer) {
    ++counts[layer];
    filled = filled | LayerMask::Of(layer);
    return trees[layer].CreateProxy(box, &state);
}

void ColliderIndex::Forest::Remove(int proxy, int layer) {
    trees[layer].DestroyProxy(proxy);
    if (--counts[layer] == 0) filled = filled & ~LayerMask::Of(layer);
}

void ColliderIndex::Unlink(ColliderState& state) {
    for (ColliderState* other : state.partners) std::erase(other->partners, &state);
    state.partners.clear();
}

}  // namespace brambleton
