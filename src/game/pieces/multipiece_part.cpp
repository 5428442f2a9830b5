/*
 * Ties a part to its whole: `MainBlock` answers for the mass while there is one, and a part that
 * is destroyed takes itself out of it.
 */
#include "game/pieces/multipiece_part.h"

#include "engine/render/sprite.h"
#include "game/pieces/collision/check_colliding.h"
#include "game/pieces/multipiece_block.h"

namespace brambleton {

REGISTER_COMPONENT(MultipiecePart);

void MultipiecePart::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Optional("PartSprite", PartSprite);
}

void MultipiecePart::OnDestroy() {
    ActiveBlock::OnDestroy();
    // A whole that is itself going down is not asked to drop its parts.
    if (MainBlock && !MainBlock->IsBeingDestroyed()) MainBlock->RemovePart(*this);
}

float MultipiecePart::GetTotalMass() const {
    return MainBlock ? MainBlock->GetTotalMass() : ActiveBlock::GetTotalMass();
}

Ref<Object> MultipiecePart::CollidingWith() const {
    for (const Ref<CheckColliding>& probe : PlacementCollidersNew) {
        if (probe && probe->NeedsSupport()) return probe->CollidingObject;
    }
    return nullptr;
}

}  // namespace brambleton
