#include "game/pieces/platforms/blocks/collapsing_block.h"

#include "engine/anim/animator.h"
#include "engine/assets/fields.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/frame/time.h"
#include "game/character/character.h"
#include "game/character/movement/character_raycaster.h"
#include "game/core/stages/round_control.h"
#include "game/net/network_surrogate.h"

namespace brambleton {

REGISTER_COMPONENT(CollapsingBlock);

namespace {

/// A reset also comes at the change to building, when the door must shut with the colliders of that phase: those of
/// the run would leave its cells free for other pieces.
bool Running() {
    const Ref<IRoundControl> control = IRoundControl::Current();
    if (!control) return true;
    return control->Phase() == GamePhase::PLAY || control->Phase() == GamePhase::SUDDENDEATH;
}

}  // namespace

void CollapsingBlock::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Optional("Delay", Delay);
    fields.Required("TrapDoorAnimator", TrapDoorAnimator);
    fields.Optional("VyTriggerOffset", VyTriggerOffset);
}

void CollapsingBlock::OnCollisionEnter(const Collision& collision) {
    // The character is on the body that carries the colliders, not on the colliders' own objects.
    if (Ref<Character> character = collision.otherCollider.FindInParents<Character>()) Touch(*character);
}

void CollapsingBlock::OnTriggerEnter(Collider& other) {
    if (Ref<Character> character = other.FindInParents<Character>()) Touch(*character);
}

void CollapsingBlock::Touch(const Character& character) {
    if (!Active()) return;
    // Only a landing counts: bumping into its side or its underside does not.
    const Object& feet = character.Feet ? character.Feet->GetObject() : character.GetObject();
    if (feet.Position().y <= GetObject().Position().y + VyTriggerOffset) return;
    collided = true;
    if (NetSurrogate) NetSurrogate->SetTriggerVal();
}

void CollapsingBlock::OnPieceStep() {
    if (NetSurrogate && NetSurrogate->TriggerVal()) collided = true;
    if (collided && real) {
        collideTime += Time::Delta();
        if (collideTime >= Delay) Open();
    } else {
        // A copy in the hand or in the book is held shut.
        soundPlayed = false;
        if (!real) Reset();
    }
}

void CollapsingBlock::Open() {
    TrapDoorAnimator->SetBool("Open", true);
    SwitchColliderTo(ColliderModeEnum::NoColliders);
    if (!soundPlayed) {
        Audio::Post("SFX_Pieces_Trap_Door", GetObject());
        soundPlayed = true;
    }
}

void CollapsingBlock::Reset() {
    TrapDoorAnimator->SetBool("Open", false);
    if (real) SwitchColliderTo(Running() ? ColliderModeEnum::RunPhase : ColliderModeEnum::PlacedPhase);
    collided = false;
    collideTime = 0;
}

void CollapsingBlock::Enable() {
    ActiveBlock::Enable();
    real = true;
}

void CollapsingBlock::Disable() {
    ActiveBlock::Disable();
    real = false;
}

void CollapsingBlock::Pause() {
    TrapDoorAnimator->SetSpeed(0);
}

void CollapsingBlock::Unpause() {
    TrapDoorAnimator->SetSpeed(1);
}

}  // namespace brambleton
