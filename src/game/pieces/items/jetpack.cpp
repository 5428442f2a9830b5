/*
 * Turns a touch into a pickup request, and a granted request into a carried, hidden jetpack.
 * OnTriggerEnter hands the jetpack's net id to the touching character, and SetCarrier later
 * completes the pickup through Pickup. The carrier and the two request fields hold the state
 * between those steps, and Forget clears them together whenever the block is activated or
 * disabled.
 */
#include "game/pieces/items/jetpack.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "engine/system/log.h"
#include "game/character/character.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/net/network_surrogate.h"

namespace brambleton {

REGISTER_COMPONENT(Jetpack);

void Jetpack::OnCreate() {
    ActiveBlock::OnCreate();
    animator = FindInChildren<Animator>();
}

bool Jetpack::AlwaysRespawn() {
    const GameMode mode = GameSettings::GetInstance().GameMode();
    return mode == GameMode::FREEPLAY || mode == GameMode::CHALLENGE;
}

// Life

void Jetpack::Place(int playerNumber, bool sendEvent, bool force) {
    ActiveBlock::Place(playerNumber, sendEvent, force);
    startPosition = GetObject().Position();
}

void Jetpack::Activate() {
    ActiveBlock::Activate();
    // Has to come before Forget, which drops the carrier needed here. Only the peer with authority
    // over the character takes its flag back.
    if (carrier && carrier->HasAuthority()) carrier->SetJetpackPickedUp(false);
    Forget();
}

void Jetpack::Disable() {
    ActiveBlock::Disable();
    Forget();
}

void Jetpack::Forget() {
    carrier = nullptr;
    pickupRequested = false;
    pickupRequester = nullptr;
}

void Jetpack::Pause() {
    ActiveBlock::Pause();
    if (animator) animator->SetSpeed(0);
}

void Jetpack::Unpause() {
    ActiveBlock::Unpause();
    if (animator) animator->SetSpeed(1);
}

void Jetpack::OnUpdate() {
    if (disabled || !isActive) return;
    // Lets go of a carrier that died; colliders and art stay as Pickup left them.
    if (carrier && (carrier->Dead() || carrier->Dying())) carrier = nullptr;
}

// Taking

void Jetpack::OnTriggerEnter(Collider& other) {
    // A request that is still out blocks further ones until Pickup or Forget clears it.
    if (carrier || !isActive || pickupRequested) return;
    const Ref<Character> character = other.FindInParents<Character>();
    if (!character || !MayTake(*character, other)) return;
    if (!character->HasAuthority() || !NetSurrogate) return;

    // The character asks once at a time: while its earlier request is out, this one was never sent.
    if (!character->TryPickUpJetpack(NetSurrogate->GetNetId())) return;
    pickupRequested = true;
    pickupRequester = character;
}

bool Jetpack::MayTake(Character& character, const Collider& touching) const {
    if (character.Dying() || character.Dead() || character.HasJetpack()) return false;
    return character.ReachesWith(touching);
}

void Jetpack::SetCarrier(Character& character) {
    character.SetJetpackPickedUp(true);
    Pickup(character);
}

void Jetpack::Pickup(Character& character) {
    if (carrier) {
        Log::Error("Attempted to pick up jetpack with a carrier.");
    } else {
        carrier = &character;
        pickupRequested = false;
        pickupRequester = nullptr;
        Audio::Post("SFX_Char_Jetpack_PickUp", GetObject());
    }

    // A dispensed jetpack has IsSaveable false, so it is marked even in free play, and that mark
    // lets the dispenser prepare the next one.
    if (!(AlwaysRespawn() && IsSaveable)) markedForDestruction = true;
    SwitchColliderTo(ColliderModeEnum::NoColliders);
    for (const Ref<Sprite>& sprite : ArtSprites) {
        if (sprite) sprite->SetEnabled(false);
    }
}

}  // namespace brambleton
