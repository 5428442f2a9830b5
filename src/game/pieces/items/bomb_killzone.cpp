/*
 * Lists the pieces that overlap the box and has them tinted. Enter and stay both offer a collider,
 * which is traced to its piece, filtered and listed; exit takes the piece off again. As stay
 * repeats the offer, a piece refused at first, perhaps because it was being carried, gets in once
 * it qualifies.
 */
#include "game/pieces/items/bomb_killzone.h"

#include <algorithm>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/pieces/collision/collision_tag.h"
#include "game/pieces/placeable.h"

namespace brambleton {

REGISTER_COMPONENT(BombKillzone);

void BombKillzone::Describe(Fields& fields) {
    fields.Optional("UseCustomTint", UseCustomTint);
    fields.Optional("TintColor", TintColor);
    fields.Optional("DetectAttachments", DetectAttachments);
}

void BombKillzone::OnCreate() {
    // Without a custom tint, a colour given by content is overwritten here.
    if (!UseCustomTint) TintColor = GameSettings::GetInstance().negativeColor;
    killzoneCollider = Find<BoxCollider>();
}

void BombKillzone::OnDestroy() {
    Reset();
}

void BombKillzone::SetLive(bool live) {
    if (killzoneCollider) killzoneCollider->SetEnabled(live);
}

void BombKillzone::Reset() {
    for (const Ref<Object>& object : InBlastZone) {
        if (!object) continue;
        if (Ref<Placeable> piece = object->FindInParents<Placeable>()) {
            piece->RemoveBombTint();
            // Repaints the piece, so it has to follow the change to its tints.
            piece->Tint();
        }
    }
    InBlastZone.clear();
}

Ref<Placeable> BombKillzone::PieceOf(Collider& collider) const {
    if (!DetectAttachments) {
        const CollisionTag* tag = CollisionTag::Of(collider);
        // Such a collider does not stand for its piece here. One without an enabled tag passes.
        if (tag && tag->ContainsAnyTag(Tag::Attachment | Tag::StartProtection)) return nullptr;
    }
    return collider.FindInParents<Placeable>();
}

void BombKillzone::Offer(Collider& collider) {
    if (Ref<Placeable> piece = PieceOf(collider)) Add(*piece);
}

void BombKillzone::Add(Placeable& piece) {
    if (piece.PickedUp() || piece.inDestructible || piece.Protected || !piece.InteractableInCurrentMode()) return;
    const Ref<Object> object = &piece.GetObject();
    // Several colliders of one piece, and the repeated offers of stay, all lead here, yet the
    // piece is listed and tinted once.
    if (std::ranges::find(InBlastZone, object) != InBlastZone.end()) return;

    InBlastZone.push_back(object);
    if (!UseCustomTint || piece.canSetCustomColor) piece.AddBombTint(TintColor);
    piece.Tint();
}

void BombKillzone::OnTriggerExit(Collider& other) {
    Ref<Placeable> piece = PieceOf(other);
    if (!piece) return;
    const auto listed = std::ranges::find(InBlastZone, Ref<Object>(&piece->GetObject()));
    // A piece that Add refused was never listed, so its tint is left alone.
    if (listed == InBlastZone.end()) return;
    InBlastZone.erase(listed);
    piece->RemoveBombTint();
    piece->Tint();
}

}  // namespace brambleton
