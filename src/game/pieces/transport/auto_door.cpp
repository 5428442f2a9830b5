/*
 * Runs a door that opens and shuts on a timer, or one that opens for characters and shots and
 * shuts after a quiet interval. Act, the doorway probe's signal and DoorProjectileTrigger lead to
 * ToggleDoor, which flips the open flag and drives the animator. The clips answer through
 * DoorAnimatorEvents, which switches the door's collider and pushes characters out.
 * SetDoorColliderEnabled keeps collider, probe and hazard in step, so changes to the collider
 * belong there. One timer serves both kinds: time since the last toggle, or time the open doorway
 * has been empty.
 */
#include "game/pieces/transport/auto_door.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite.h"
#include "game/character/character.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/net/network_surrogate.h"
#include "game/pieces/collision/check_colliding.h"
#include "game/stage/effects/mod_explosion_character_force.h"

namespace brambleton {
namespace {

constexpr AnimatorId OpenParameter = "Open";

}  // namespace

REGISTER_COMPONENT(AutoDoor);
REGISTER_COMPONENT(DoorAnimatorEvents);
REGISTER_COMPONENT(DoorProjectileTrigger);

void AutoDoor::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Required("DoorCollider", DoorCollider);
    fields.Required("doorColliderCMC", doorColliderCMC);
    fields.Required("DoorAnimator", DoorAnimator);
    fields.Optional("Interval", Interval);
    fields.Required("pushOutPointLeft", pushOutPointLeft);
    fields.Optional("timed", timed);
    fields.Optional("movementDetector", movementDetector);
    fields.Optional("beamArtSpriteIndex", beamArtSpriteIndex);
    fields.Optional("doorHazard", doorHazard);
    fields.Optional("DoorHazardDelay", DoorHazardDelay);
}

void AutoDoor::Activate() {
    ActiveBlock::Activate();
    DoorAnimator->SetBool(OpenParameter, false);
    // The flag holds the handler to one connection however often Activate runs; a second would run
    // the detection twice for one signal.
    if (movementDetector && !listening) {
        movementDetector->onCollidingCharactersUpdated.Connect(*this, [this] { OnDetectedCharactersUpdated(); });
        listening = true;
    }
    // The phase switched the doorway's probe on with the rest; it watches only while the way is open.
    if (movementDetector) movementDetector->Switch(!colliderEnabled);
}

// The speed modifier shortens the wait: an Interval of 2 at speed 2 gives 1 second.
float AutoDoor::IntervalAtSpeed() const {
    return Interval / Modifiers::GetInstance().PlatformMoveSpeed();
}

void AutoDoor::Act(float deltaTime) {
    if (timed) {
        timer += deltaTime;
        if (timer >= IntervalAtSpeed()) {
            ToggleDoor();
            timer = 0;
        }
        return;
    }
    UpdateCharacterDetection(deltaTime);
    // The network trigger opens a shut door and leaves an open one alone; shutting is up to the
    // empty-doorway count.
    if (NetSurrogate && NetSurrogate->TriggerVal() && !open) ToggleDoor();
}

// Act passes the step's length; the probe's signal passes 0, so a newcomer opens the door at once
// without adding time. Someone in the doorway sets the count back to 0: with an interval of 2, a
// visitor arriving at 1.9 earns another 2 seconds after leaving.
void AutoDoor::UpdateCharacterDetection(float deltaTime) {
    const bool anyone = HasAnyCharacters();
    if (open) {
        timer = anyone ? 0 : timer + deltaTime;
        if (timer >= IntervalAtSpeed() && !anyone) {
            ToggleDoor();
            timer = 0;
        }
    } else if (anyone) {
        ToggleDoor();
        timer = 0;
    }
}

bool AutoDoor::HasAnyCharacters() const {
    if (!movementDetector || !movementDetector->Colliding) return false;
    return std::ranges::any_of(movementDetector->CollidingCharacters,
                               [this](const Ref<Character>& character) { return character && InDoorway(*character); });
}

/// Whether the character itself is there: a ducking head that pokes in under the frame, or the reach of its coin
/// grabber, is not.
bool AutoDoor::InDoorway(const Character& character) const {
    const Ref<Collider> doorway = movementDetector->Find<Collider>();
    if (!doorway) return false;
    // Static so that the buffer's storage is reused between calls; its contents matter only until
    // this call returns.
    static std::vector<Ref<Collider>> found;
    Physics::OverlapCollider(*doorway, {LayerMask::All, Triggers::Hit}, found);
    const auto isObjectOf = [](const Ref<Collider>& part, const Collider& collider) {
        return part && &part->GetObject() == &collider.GetObject();
    };
    return std::ranges::any_of(found, [&](const Ref<Collider>& collider) {
        if (!collider || collider->FindInParents<Character>().Get() != &character) return false;
        if (isObjectOf(character.coinGrabber, *collider)) return false;
        const bool head =
            isObjectOf(character.headCollider, *collider) || isObjectOf(character.hazardHeadcollider, *collider);
        return !(head && character.CrouchingDown());
    });
}

void AutoDoor::ToggleDoor() {
    open = !open;
    DoorAnimator->SetBool(OpenParameter, open);
    // A one-way door stops barring the way at once instead of waiting for its clip to say so.
    if (!timed && open) disableDoorCollider();
    if (!real) return;
    if (open) {
        PlayOpenSound();
    } else if (timed) {
        PlayCloseSound();
    }
}

void AutoDoor::PlayOpenSound() const {
    Audio::Post(timed ? "SFX_Pieces_Automatic_Door_Open" : "SFX_Pieces_OneWayDoor_Open", GetObject());
}

void AutoDoor::PlayCloseSound() const {
    Audio::Post(timed ? "SFX_Pieces_Automatic_Door_Close" : "SFX_Pieces_OneWayDoor_Close", GetObject());
}

void AutoDoor::OnProjectileTouchedTrigger() {
    // A touch on an open door still restarts the count, so the door keeps a full interval after
    // the last touch.
    if (timed || !isActive) return;
    timer = 0;
    if (!open) ToggleDoor();
}

void AutoDoor::enableDoorCollider() {
    // A clip event outside the run phase is ignored, so the animation cannot override the collider
    // state another phase has set.
    if (real && doorColliderCMC->CurrentPhase() == ColliderModeEnum::RunPhase) SetDoorColliderEnabled(true);
}

void AutoDoor::disableDoorCollider() {
    if (real && doorColliderCMC->CurrentPhase() == ColliderModeEnum::RunPhase) SetDoorColliderEnabled(false);
}

void AutoDoor::SetDoorColliderEnabled(bool val) {
    // The stored flag is not enough by itself, since the collider can be switched elsewhere; when
    // the two disagree, the work below runs again.
    if (val == colliderEnabled && DoorCollider->IsEnabled() == val) return;
    colliderEnabled = val;
    DoorCollider->SetEnabled(val);
    if (movementDetector) movementDetector->Switch(!val);
    if (!doorHazard) return;
    doorHazardEnabled = val;
    // A pending delay is dropped first, so an earlier shutting cannot turn the hazard on after the
    // door has opened.
    hazardDelay.Stop();
    if (val) {
        hazardDelay = StartRoutine(delayDoorHazard());
    } else {
        doorHazard->SetEnabled(false);
    }
}

Routine AutoDoor::delayDoorHazard() {
    if (DoorHazardDelay > 0) co_await Seconds(DoorHazardDelay);
    doorHazard->SetEnabled(doorHazardEnabled);
}

void AutoDoor::PushOutCharacters() {
    if (!real) return;
    for (const Ref<Character>& character : Character::GetCharactersInCollider(*DoorCollider)) {
        // A peer moves just the characters it has authority over, and the flag stops a second door
        // from pushing the same one again.
        if (!character || !Net::HasAuthority(character->GetObject()) || character->pushedByDoorThisFrame) continue;
        PushOutCharacter(*character);
    }
}

void AutoDoor::PushOutCharacter(Character& chr) const {
    // The normal points to the side pushOutPointLeft lies on. With the point at x -1 on an
    // unturned door, the normal is (-1, 0, 0); a character at x -0.4 gives c = -0.6 and is moved
    // to x -1.
    const float side = pushOutPointLeft->LocalPosition().x >= 0 ? 1.f : -1.f;
    const Vec3 normal = side * GetObject().Right() * GetObject().LocalScale().x;
    // Pushes are for sideways exits; a door turned so that its normal points well up or down moves
    // nobody.
    if (std::abs(glm::dot(normal, Vec3(0, 1, 0))) >= 0.5f) return;
    const float c = glm::dot(normal, chr.GetObject().Position() - pushOutPointLeft->Position());
    if (c >= 0) return;
    chr.PositionCharacter(chr.GetObject().Position() - normal * c, false);
    chr.pushedByDoorThisFrame = true;
}

void AutoDoor::Tint() {
    ActiveBlock::Tint();
    if (timed || beamArtSpriteIndex < 0 || beamArtSpriteIndex >= static_cast<int>(ArtSprites.size())) return;
    const bool lifted = PickedUp() || (ParentPiece && ParentPiece->PickedUp());
    if (bombTints > 0 || lifted || !HoveredCursors().empty()) {
        ArtSprites[beamArtSpriteIndex]->color = initialColors.at(beamArtSpriteIndex);
    }
}

void AutoDoor::Enable() {
    ActiveBlock::Enable();
    real = true;
    // This skips the phase check in enableDoorCollider, so a shut door is solid as soon as it is
    // enabled.
    if (!open) SetDoorColliderEnabled(true);
}

void AutoDoor::Disable() {
    Placeable::Disable();
    isActive = false;
    real = false;
}

void AutoDoor::Reset() {
    ActiveBlock::Reset();
    timer = 0;
    DoorAnimator->SetBool(OpenParameter, false);
    // Set rather than flipped through ToggleDoor, because a reset must end shut from either state.
    open = false;
    if (timed && real) PlayCloseSound();
}

void AutoDoor::Pause() {
    ActiveBlock::Pause();
    DoorAnimator->SetSpeed(0);
}

void AutoDoor::Unpause() {
    ActiveBlock::Unpause();
    DoorAnimator->SetSpeed(1);
}

void DoorAnimatorEvents::Describe(Fields& fields) {
    fields.Required("door", door);
    fields.Operation<&DoorAnimatorEvents::enableDoorCollider>("enableDoorCollider");
    fields.Operation<&DoorAnimatorEvents::disableDoorCollider>("disableDoorCollider");
    fields.Operation<&DoorAnimatorEvents::PushOutCharacters>("PushOutCharacters");
}

void DoorProjectileTrigger::Describe(Fields& fields) {
    fields.Required("door", door);
}

// A collider is refused when both hold: the exploding-projectiles modifier is on and the collider
// sits under a ModExplosionCharacterForce.
bool DoorProjectileTrigger::CanTouchTrigger(const Collider& other) {
    return !(Modifiers::GetInstance().ProjectilesExplode() &&
             other.GetObject().FindInParents<ModExplosionCharacterForce>());
}

// Enter and stay both land here, so something resting in the trigger keeps setting the door's
// count back to 0.
void DoorProjectileTrigger::Touch(const Collider& other) const {
    if (door && CanTouchTrigger(other)) door->OnProjectileTouchedTrigger();
}

}  // namespace brambleton
