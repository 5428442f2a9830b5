#include "game/pieces/items/key_item.h"

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "game/core/tags/tag_comparer.h"
#include "game/pieces/items/lock_item.h"

namespace brambleton {

REGISTER_COMPONENT(KeyItem);

void KeyItem::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Optional("Locks", Locks);
}

void KeyItem::OnTriggerEnter(Collider& other) {
    // Anything tagged as a character's counts, its body lying dead too.
    if (!HasAny(TagComparer::GetMaskFromTagString(other.GetObject().Tag()), Tag::Player)) return;
    for (const Ref<LockItem>& lock : Locks) {
        if (lock) lock->Open();
    }
    if (!disabled) Audio::Post("SFX_Pieces_Key_Unlock", GetObject());
    // Taken only for this run: it stays placed, for the next phase to bring it back.
    const bool wasPlaced = placed;
    ActiveBlock::Disable();
    placed = wasPlaced;
}

void KeyItem::Reset() {
    ActiveBlock::Reset();
    Enable();
}

}  // namespace brambleton
