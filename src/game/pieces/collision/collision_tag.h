#pragma once

#include <unordered_map>
#include <vector>

#include "engine/scene/objects/component.h"
#include "game/core/tags/tag.h"

namespace brambleton {

/// Says what the colliders on its object are: solid, a hazard, a pit and so on.
class CollisionTag : public Component {
public:
    /// The checkers read the mask as they are created.
    static constexpr int HookPriority = -20;

    void Describe(Fields& fields) override;

    /// The enabled tag of a collider, or null. Quick enough for every contact of every step.
    static CollisionTag* Of(const Collider& collider);

    bool ContainsAnyTag(Tag mask) const { return HasAny(bitMask, mask); }
    bool ContainsAllTags(Tag mask) const { return HasAll(bitMask, mask); }
    bool ExactTagMatch(Tag tag) const { return bitMask == tag; }

    /// The mask of the object's tag text.
    Tag CalculateBitMask() const;

    Tag bitMask = Tag::None;  ///< Left empty by content, it becomes that of the tag text.

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    /// By the serial of each collider.
    static inline std::unordered_map<uint32_t, CollisionTag*> AllTags;

    std::vector<Ref<Collider>> myColliders;
};

}  // namespace brambleton
