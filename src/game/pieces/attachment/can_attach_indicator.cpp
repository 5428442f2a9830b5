/*
 * Moves the alpha of a sprite up or down each frame, depending on whether the honey is ready to
 * carry. `OnStart` must run first, as it finds the sprite and keeps the colour whose alpha is the
 * upper limit of the fade.
 */
#include "game/pieces/attachment/can_attach_indicator.h"

#include "engine/render/sprite.h"
#include "engine/system/log.h"
#include "game/pieces/attachment/attachment_group.h"
#include "game/pieces/traps/honey/honey_piece.h"

namespace brambleton {
namespace {

// Both are factors of `changeSpeed`.
constexpr float FadeInRate = 0.25f;
// Eight times the rate of fading in: at the default `changeSpeed` of 0.01, alpha falls by 0.02 per
// unit of time and rises by 0.0025.
constexpr float FadeOutRate = 2;

constexpr float FaintestAlpha = 0.01f;

}  // namespace

REGISTER_COMPONENT(CanAttachIndicator);

void CanAttachIndicator::Describe(Fields& fields) {
    fields.Optional("honeyPiece", honeyPiece);
    fields.Optional("changeSpeed", changeSpeed);
}

void CanAttachIndicator::OnStart() {
    if (!honeyPiece) {
        Log::Warning("CanAttachIndicator: honeyPiece was not set!");
        honeyPiece = FindInParents<HoneyPiece>();
    }
    sprite = Find<Sprite>();
    // Read before `SetAlpha` overwrites the sprite's colour.
    initialColor = sprite->color;
    SetAlpha(0);
}

void CanAttachIndicator::OnUpdate() {
    const float change = changeSpeed * Time::Delta();
    if (IsReadyToCarry()) {
        sprite->SetEnabled(true);
        if (currentAlpha < initialColor.a) SetAlpha(MoveTowards(currentAlpha, initialColor.a, change * FadeInRate));
    } else if (currentAlpha > 0) {
        SetAlpha(MoveTowards(currentAlpha, 0.0f, change * FadeOutRate));
        // The fade still runs on to 0 after the sprite is switched off.
        if (currentAlpha < FaintestAlpha) sprite->SetEnabled(false);
    }
}

bool CanAttachIndicator::IsReadyToCarry() const {
    const HoneyPiece& honey = *honeyPiece;
    if (!honey.Placed() || !honey.Enabled() || honey.Active() || honey.HasReverseAttachment()) return false;
    Ref<Placeable> top = honey.Group ? honey.Group->TopParent() : nullptr;
    return top && top->IsMobileBlock();
}

void CanAttachIndicator::SetAlpha(float alpha) {
    currentAlpha = alpha;
    sprite->color = initialColor.WithAlpha(alpha);
}

}  // namespace brambleton
