/*
 * Sorts contacts by means of one static table from collider serial to tag. Creation fills an empty
 * mask and gathers the object's colliders, enabling enters them in the table and disabling takes
 * them out, which is why the lookup yields nothing for a disabled tag.
 */
#include "game/pieces/collision/collision_tag.h"

#include "engine/physics/collider.h"
#include "game/core/tags/tag_comparer.h"

namespace brambleton {

REGISTER_COMPONENT(CollisionTag);

void CollisionTag::Describe(Fields& fields) {
    fields.Optional("bitMask", bitMask);
}

CollisionTag* CollisionTag::Of(const Collider& collider) {
    auto found = AllTags.find(collider.Serial());
    return found == AllTags.end() ? nullptr : found->second;
}

Tag CollisionTag::CalculateBitMask() const {
    return TagComparer::GetMaskFromTagString(GetObject().Tag());
}

void CollisionTag::OnCreate() {
    if (bitMask == Tag::None) bitMask = CalculateBitMask();
    // Gathered once, so a collider added later is not entered in the table.
    myColliders = FindAll<Collider>();
}

void CollisionTag::OnEnable() {
    for (const Ref<Collider>& collider : myColliders) AllTags[collider.GetHandle().serial] = this;
}

void CollisionTag::OnDisable() {
    for (const Ref<Collider>& collider : myColliders) AllTags.erase(collider.GetHandle().serial);
}

}  // namespace brambleton
