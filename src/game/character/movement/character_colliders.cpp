/*
 * Keeps a character's colliders, probes and layers in step with its state, and answers who stands
 * on whom. UpdateColliders derives locks, shape and layers from the current flags, while the
 * enabling methods switch body parts as a character crouches, dies or leaves play. The overlap
 * tests share one result buffer, so each test overwrites the results of the one before. Layers
 * decide what those tests can find, so the layer changes and the query filters have to agree.
 */
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/system/containers.h"
#include "game/character/art/character_look_state.h"
#include "game/character/character.h"
#include "game/character/character_control_state.h"
#include "game/character/life/character_life_state.h"
#include "game/character/movement/character_contact_state.h"
#include "game/character/movement/character_gap_lifter.h"
#include "game/character/movement/character_raycaster.h"
#include "game/core/rules/modifiers/modifiers.h"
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
    fields.Required("gapLifter", contact->gapLifter);
    fields.Required("Head", Head);
    fields.Required("HazardHead", HazardHead);
    fields.Required("headCollider", headCollider);
    fields.Required("hazardHeadcollider", hazardHeadcollider);
    fields.Required("crawlFeeler", contact->crawlFeeler);
    fields.Required("FeetPhysicsCollider", FeetPhysicsCollider);
    fields.Required("soles", contact->soles);
    fields.Required("LowerBodyCollider", LowerBodyCollider);
    fields.Required("UpperBodyCollider", UpperBodyCollider);
    fields.Required("LowerBodyTrigger", LowerBodyTrigger);
    fields.Required("UpperBodyTrigger", UpperBodyTrigger);
    fields.Required("DeadCollider", DeadCollider);
    fields.Required("LobbyCollider", LobbyCollider);
    fields.Required("coinGrabber", coinGrabber);
    fields.Required("playerPlayerCollider", contact->playerPlayerCollider);
    fields.Required("playerPlayerColliderCrouch", contact->playerPlayerColliderCrouch);
    fields.Required("playerPlayerColliderDead", contact->playerPlayerColliderDead);
    fields.Optional("feetPositionAlive", contact->feetPositionAlive);
    fields.Optional("feetPositionDead", contact->feetPositionDead);
}

// Finds the local characters' bodies on "Player" and the player-to-player colliders on
// "PlayerOnlyPhysics". A remote character is on "NonLocalPlayer", so it is found only through the
// latter, while player collisions are on.
QueryFilter Character::GetHeadCheckContactFilter() {
    static const LayerMask characters = LayerMask::Named({"Player", "PlayerOnlyPhysics"});
    return {characters};
}

// The exact complement of the head filter: every layer except those two.
QueryFilter Character::GetFootPhysicsContactFilter() {
    return {~GetHeadCheckContactFilter().layers};
}

void Character::UpdateColliders() {
    chrRigidBody->SetLockRotation(true);
    chrRigidBody->SetLockX(control->frozen);
    chrRigidBody->SetLockY(control->frozen);
    if (contact->feedColliderDeadPosition) {
        // The offset is in unscaled units, so it grows with the character: a y of -0.3 at scale 2
        // puts the feet 0.6 below the dead collider.
        const Vec3 offset = contact->feetPositionDead * GetObject().LocalScale().x;
        Feet->GetObject().SetPosition(DeadCollider->GetObject().Position() + offset);
    }

    const bool playersCollide = Modifiers::GetInstance().PlayerPlayerCollisions();
    ColliderStates shape = life->dying || life->dead ? ColliderStates::Dead : ColliderStates::Standing;
    // Checked after the dead shape, so a crouch wins when both apply.
    if (look->secondaryAnim == SecondaryAnimState::CROUCH) shape = ColliderStates::Crouching;
    SetPlayerPlayerColliders(playersCollide && !control->frozen && !Sitting, shape);

    NonLocalColliderMode mode = HasPlayer() ? NonLocalColliderMode::PickedLocal : NonLocalColliderMode::Unpicked;
    // Overrides the line above: a sitting or remote character counts as non-local, whether or not
    // it has a player.
    if (Sitting || IsRemote()) mode = NonLocalColliderMode::PickedNonLocal;
    SetNonLocalColliderMode(mode, playersCollide);
}

// A standing character uses the upright and the crouching collider together, and loses the upright
// one while someone stands on its head. Crouching leaves just the crouching one, and Dead just the
// dead one. The stomp test costs an overlap query and runs only for a standing character whose
// colliders are on.
void Character::SetPlayerPlayerColliders(bool on, ColliderStates colliderState) {
    const bool upright = on && colliderState == ColliderStates::Standing && !IsBeingStomped();
    contact->playerPlayerCollider->GetObject().SetActive(upright);
    contact->playerPlayerColliderCrouch->GetObject().SetActive(on && colliderState != ColliderStates::Dead);
    contact->playerPlayerColliderDead->GetObject().SetActive(on && colliderState == ColliderStates::Dead);
}

void Character::SetNonLocalColliderMode(NonLocalColliderMode mode, bool playersCollide) {
    // Walking the whole object tree is needed only on a change. Both values are compared, as the
    // player collision setting moves colliders between layers too.
    if (mode == contact->nonLocalColliderMode && playersCollide == contact->playerCollisionMode) return;
    contact->nonLocalColliderMode = mode;
    contact->playerCollisionMode = playersCollide;

    const auto moveTo = [](std::string_view layer, std::initializer_list<Collider*> colliders) {
        for (Collider* collider : colliders) collider->GetObject().SetLayer(Layers::Index(layer));
    };
    const bool local = mode == NonLocalColliderMode::PickedLocal;
    // Overwrites the layer of every child, so the colliders that need a layer of their own must be
    // moved after it.
    GetObject().SetLayerRecursively(Layers::Index(local ? "Player" : "NonLocalPlayer"));
    if (local) {
        moveTo("PlayerNoTrigger", {headCollider, hazardHeadcollider});
        moveTo("ItemTrigger", {coinGrabber});
    }
    if (mode != NonLocalColliderMode::Unpicked && playersCollide) {
        moveTo("PlayerOnlyPhysics",
               {contact->playerPlayerCollider, contact->playerPlayerColliderCrouch, contact->playerPlayerColliderDead});
    }
}

Character* Character::OtherCharacterIn(Collider& collider) const {
    Physics::OverlapCollider(collider, GetHeadCheckContactFilter(), playerContactResultCache);
    for (const Ref<Collider>& found : playerContactResultCache) {
        // The query can return this character's own colliders, and those of characters that nobody
        // has picked; neither counts as another character.
        Character* other = found->FindInParents<Character>();
        if (other && other != this && other->contact->nonLocalColliderMode != NonLocalColliderMode::Unpicked)
            return other;
    }
    return nullptr;
}

Character* Character::StandingOnCharacter() const {
    return OtherCharacterIn(*contact->soles);
}

// Follows the stack down to the character at the bottom: with A on B and B on C, A gets C.
// `visited` stops the walk if the stack closes into a ring, so A on B on A ends at B. This
// character always goes in first, so the list is never empty at the return.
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
        // One character can be found through several of its colliders, so it is added once. Unlike
        // OtherCharacterIn, this doesn't leave out the calling character or unpicked ones.
        if (character && !Contains(characters, character)) characters.push_back(character);
    }
    return characters;
}

// Separate from the probes' own SetEnabled, which the temporary ignoring of collisions uses, so
// neither switch undoes the other.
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

// Turns the body checkers on or off but leaves the body triggers as they are; those change in
// UpperBodyEnable and LowerBodyEnable.
void Character::SetSensesEnabled(bool on) {
    SetFeetPhysicsEnabled(on);
    setRaycastsEnabled(on);
    headCollider->SetEnabled(on);
    hazardHeadcollider->SetEnabled(on);
    contact->crawlFeeler->SetEnabled(false);
    Switch(*UpperBodyCollider, on);
    Switch(*LowerBodyCollider, on);
}

// Swaps the living colliders for the dead one, or back. While dead, feedColliderDeadPosition makes
// UpdateColliders carry the feet along with the dead collider; coming back alive returns them to
// their own local position. `resetPosition` matters only when `enabled` is true.
void Character::DeadColliderSwitch(bool enabled, bool resetPosition) {
    UpperBodyEnable(!enabled);
    LowerBodyEnable(!enabled);
    SetFeetPhysicsEnabled(!enabled);
    DeadCollider->SetEnabled(enabled);
    contact->feedColliderDeadPosition = enabled;
    if (!enabled) {
        Feet->GetObject().SetLocalPosition(contact->feetPositionAlive);
    } else if (resetPosition) {
        DeadCollider->GetObject().SetLocalPosition(ToVec3(contact->DeadColliderInitialPosition));
    }
}

// Calls add up: each appends to ignoredCollisions, and ClearTemporaryIgnoreCollisions undoes them
// all together. The three probes stay off until then.
void Character::TemporaryIgnoreCollision(const std::vector<Ref<Collider>>& colliders) {
    for (CharacterRaycaster* probe : {Left.Get(), Right.Get(), Feet.Get()}) probe->SetEnabled(false);
    for (const Ref<Collider>& other : colliders) {
        for (const Ref<Collider>& own : contact->cachedPlayerColliders) Physics::IgnorePair(*own, *other);
        contact->ignoredCollisions.push_back(other);
    }
}

void Character::ClearTemporaryIgnoreCollisions() {
    for (CharacterRaycaster* probe : {Left.Get(), Right.Get(), Feet.Get()}) probe->SetEnabled(true);
    for (const Ref<Collider>& other : std::exchange(contact->ignoredCollisions, {})) {
        // A collider may have been destroyed while it was ignored, and then there is no pair left
        // to restore.
        if (!other) continue;
        for (const Ref<Collider>& own : contact->cachedPlayerColliders) Physics::IgnorePair(*own, *other, false);
    }
}

}  // namespace brambleton
