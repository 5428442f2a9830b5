#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/system/containers.h"
#include "game/character/character.h"
#include "game/character/movement/character_gap_lifter.h"
#include "game/character/movement/character_raycaster.h"
#include "game/core/rules/modifiers.h"
#include "game/pieces/collision/check_colliding_player.h"
#include "game/pieces/collision/collision_piece.h"

namespace brambleton {
namespace {

/// Shared by all overlap tests, so that none allocates.
std::vector<Ref<Collider>> playerContactResultCache;

void Switch(CheckCollidingPlayer& checker, bool on) {
    on ? checker.Enable() : checker.Disable();
}

}  // namespace

void Character::DescribeColliders(Fields& fields) {
    fields.Required("Left", Left);
    fields.Required("Right", Right);
    fields.Required("Feet", Feet);
    fields.Required("gapLifter", gapLifter);
    fields.Required("Head", Head);
    fields.Required("HazardHead", HazardHead);
    fields.Required("headCollider", headCollider);
    fields.Required("hazardHeadcollider", hazardHeadcollider);
    fields.Required("crawlFeeler", crawlFeeler);
    fields.Required("FeetPhysicsCollider", FeetPhysicsCollider);
    fields.Required("soles", soles);
    fields.Required("LowerBodyCollider", LowerBodyCollider);
    fields.Required("UpperBodyCollider", UpperBodyCollider);
    fields.Required("LowerBodyTrigger", LowerBodyTrigger);
    fields.Required("UpperBodyTrigger", UpperBodyTrigger);
    fields.Required("DeadCollider", DeadCollider);
    fields.Required("LobbyCollider", LobbyCollider);
    fields.Required("coinGrabber", coinGrabber);
    fields.Required("playerPlayerCollider", playerPlayerCollider);
    fields.Required("playerPlayerColliderCrouch", playerPlayerColliderCrouch);
    fields.Required("playerPlayerColliderDead", playerPlayerColliderDead);
    fields.Optional("feetPositionAlive", feetPositionAlive);
    fields.Optional("feetPositionDead", feetPositionDead);
}

QueryFilter Character::GetHeadCheckContactFilter() {
    static const LayerMask characters = LayerMask::Named({"Player", "PlayerOnlyPhysics"});
    return {characters};
}

QueryFilter Character::GetFootPhysicsContactFilter() {
    return {~GetHeadCheckContactFilter().layers};
}

void Character::UpdateColliders() {
    chrRigidBody->SetLockRotation(true);
    chrRigidBody->SetLockX(frozen);
    chrRigidBody->SetLockY(frozen);
    if (feedColliderDeadPosition) {
        const Vec3 offset = feetPositionDead * GetObject().LocalScale().x;
        Feet->GetObject().SetPosition(DeadCollider->GetObject().Position() + offset);
    }

    const bool playersCollide = Modifiers::GetInstance().PlayerPlayerCollisions();
    ColliderStates shape = dying || dead ? ColliderStates::Dead : ColliderStates::Standing;
    if (secondaryAnim == SecondaryAnimState::CROUCH) shape = ColliderStates::Crouching;
    SetPlayerPlayerColliders(playersCollide && !frozen && !Sitting, shape);

    NonLocalColliderMode mode = HasPlayer() ? NonLocalColliderMode::PickedLocal : NonLocalColliderMode::Unpicked;
    if (Sitting || IsRemote()) mode = NonLocalColliderMode::PickedNonLocal;
    SetNonLocalColliderMode(mode, playersCollide);
}

void Character::SetPlayerPlayerColliders(bool on, ColliderStates colliderState) {
    const bool upright = on && colliderState == ColliderStates::Standing && !IsBeingStomped();
    playerPlayerCollider->GetObject().SetActive(upright);
    playerPlayerColliderCrouch->GetObject().SetActive(on && colliderState != ColliderStates::Dead);
    playerPlayerColliderDead->GetObject().SetActive(on && colliderState == ColliderStates::Dead);
}

void Character::SetNonLocalColliderMode(NonLocalColliderMode mode, bool playersCollide) {
    if (mode == nonLocalColliderMode && playersCollide == playerCollisionMode) return;
    nonLocalColliderMode = mode;
    playerCollisionMode = playersCollide;

    const auto moveTo = [](std::string_view layer, std::initializer_list<Collider*> colliders) {
        for (Collider* collider : colliders) collider->GetObject().SetLayer(Layers::Index(layer));
    };
    const bool local = mode == NonLocalColliderMode::PickedLocal;
    GetObject().SetLayerRecursively(Layers::Index(local ? "Player" : "NonLocalPlayer"));
    if (local) {
        moveTo("PlayerNoTrigger", {headCollider, hazardHeadcollider});
        moveTo("ItemTrigger", {coinGrabber});
    }
    if (mode != NonLocalColliderMode::Unpicked && playersCollide) {
        moveTo("PlayerOnlyPhysics", {playerPlayerCollider, playerPlayerColliderCrouch, playerPlayerColliderDead});
    }
}

Character* Character::OtherCharacterIn(Collider& collider) const {
    Physics::OverlapCollider(collider, GetHeadCheckContactFilter(), playerContactResultCache);
    for (const Ref<Collider>& found : playerContactResultCache) {
        Character* other = found->FindInParents<Character>();
        if (other && other != this && other->nonLocalColliderMode != NonLocalColliderMode::Unpicked) return other;
    }
    return nullptr;
}

Character* Character::StandingOnCharacter() const {
    return OtherCharacterIn(*soles);
}

Character& Character::StandingOnCharacterNested() {
    static std::vector<Character*> visited;
    visited.clear();
    for (Character* next = this; next && !Contains(visited, next); next = next->StandingOnCharacter()) {
        visited.push_back(next);
    }
    return *visited.back();
}

bool Character::IsBeingStomped() const {
    return OtherCharacterIn(*headCollider) != nullptr;
}

std::vector<Ref<Character>> Character::GetCharactersInCollider(Collider& collider) {
    std::vector<Ref<Character>> characters;
    Physics::OverlapCollider(collider, GetHeadCheckContactFilter(), playerContactResultCache);
    for (const Ref<Collider>& found : playerContactResultCache) {
        const Ref<Character> character = found->FindInParents<Character>();
        if (character && !Contains(characters, character)) characters.push_back(character);
    }
    return characters;
}

void Character::setRaycastsEnabled(bool enabled) {
    Left->raycastEnabled = Right->raycastEnabled = Feet->raycastEnabled = enabled;
}

void Character::UpperBodyEnable(bool onOff) {
    Switch(*UpperBodyCollider, onOff);
    UpperBodyTrigger->SetEnabled(onOff);
}

void Character::LowerBodyEnable(bool onOff) {
    Switch(*LowerBodyCollider, onOff);
    LowerBodyTrigger->SetEnabled(onOff);
}

void Character::SetFeetPhysicsEnabled(bool on) {
    Switch(*FeetPhysicsCollider, on);
}

void Character::SetSensesEnabled(bool on) {
    SetFeetPhysicsEnabled(on);
    setRaycastsEnabled(on);
    headCollider->SetEnabled(on);
    hazardHeadcollider->SetEnabled(on);
    crawlFeeler->SetEnabled(false);
    Switch(*UpperBodyCollider, on);
    Switch(*LowerBodyCollider, on);
}

void Character::DeadColliderSwitch(bool enabled, bool resetPosition) {
    UpperBodyEnable(!enabled);
    LowerBodyEnable(!enabled);
    SetFeetPhysicsEnabled(!enabled);
    DeadCollider->SetEnabled(enabled);
    feedColliderDeadPosition = enabled;
    if (!enabled) {
        Feet->GetObject().SetLocalPosition(feetPositionAlive);
    } else if (resetPosition) {
        DeadCollider->GetObject().SetLocalPosition(ToVec3(DeadColliderInitialPosition));
    }
}

void Character::TemporaryIgnoreCollision(const std::vector<Ref<Collider>>& colliders) {
    for (CharacterRaycaster* probe : {Left.Get(), Right.Get(), Feet.Get()}) probe->SetEnabled(false);
    for (const Ref<Collider>& other : colliders) {
        for (const Ref<Collider>& own : cachedPlayerColliders) Physics::IgnorePair(*own, *other);
        ignoredCollisions.push_back(other);
    }
}

void Character::ClearTemporaryIgnoreCollisions() {
    for (CharacterRaycaster* probe : {Left.Get(), Right.Get(), Feet.Get()}) probe->SetEnabled(true);
    for (const Ref<Collider>& other : std::exchange(ignoredCollisions, {})) {
        if (!other) continue;
        for (const Ref<Collider>& own : cachedPlayerColliders) Physics::IgnorePair(*own, *other, false);
    }
}

}  // namespace brambleton
