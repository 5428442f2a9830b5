/*
 * Holds the outside influences on a character: piece effects, impulses, forced gravity, black
 * holes, cannons and boosts. Much of it only stores values in the contact state for the movement
 * step to read, but an impulse, a black hole and the reset for a cannon act on the body, the jump
 * state or the feet at once. Motion from a character underneath is either copied from it or found
 * again from what lies under its soles.
 */
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/character/character.h"
#include "game/character/character_control_state.h"
#include "game/character/life/character_life_state.h"
#include "game/character/movement/character_contact_state.h"
#include "game/character/movement/character_movement_state.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/pieces/collision/check_colliding_player.h"

namespace brambleton {

void Character::ApplyPhysicsModifier(const PhysicsModifier& effect) {
    if (!control->paused && !control->scoreboard) contact->effects.Apply(effect, GetObject().Position2D());
}

bool Character::IsStandingOn(const Object* target) const {
    return target && movement->onGround && contact->effects.HasEffectFrom(*target);
}

bool Character::AddImpulse(Vec2 force, float cooldown, bool resetAirJumps) {
    // Refused while an earlier cooldown runs, so repeated contact cannot stack pushes. The
    // cooldown also suspends gravity and take-offs; with a cooldown of 0 the next call is accepted
    // again.
    if (AffectedByImpulse()) return false;
    chrRigidBody->AddImpulse(force);
    contact->impulseAdded = cooldown;
    // The forced jump makes Jump ride out the push instead of treating it as the player's own
    // jump. Clearing the grace timer drops an earlier press, which would otherwise still count.
    movement->jumping = movement->forcedJump = true;
    movement->timeSinceJump = movement->PreJumpGraceTimer = 0;
    if (resetAirJumps) movement->AirJumps = 0;
    return true;
}

float Character::GetGravityModifier() const {
    const Modifiers& modifiers = Modifiers::GetInstance();
    // The multiplier counts only under forced gravity: a forced value of 2 with a multiplier of
    // 0.5 gives 1, whatever the general setting is.
    if (!contact->forcedGravity) return modifiers.Gravity();
    return modifiers.GravityValues.at(static_cast<size_t>(contact->forcedGravityMode)) *
           contact->forcedGravityMultiplier;
}

void Character::ForceGravity(GravityType gravityMode) {
    contact->forcedGravity = true;
    contact->forcedGravityMode = gravityMode;
}

void Character::SetInBlackHole(bool inside) {
    contact->inBlackHole = inside;
    // A character whose death was refused, or that haunts as a ghost, is let go with its feet back.
    if (inside) {
        SetFeetPhysicsEnabled(false);
    } else if (!life->dying && !control->frozen && (!life->dead || isGhost)) {
        SetFeetPhysicsEnabled(true);
    }
}

void Character::ResetPhysicsVariablesForCannon() {
    chrRigidBody->SetVelocity({});
    // Velocity() reports this copy and not the body's speed, so both have to be cleared.
    movement->lastVelocity = {};
    movement->canJump = movement->onWall = movement->onGround = movement->loGravity = false;
    movement->jumping = movement->forcedJump = true;
    movement->AirJumps = 0;
    movement->PreJumpGraceTimer = movement->gravityTransitionTime = movement->timeSinceJump = movement->wallStickTimer =
        0;
    control->input.left = control->input.right = movement->leftResponseTime = movement->rightResponseTime = 0;
    control->input.sprint = false;
}

Vec2 Character::InheritedMotion() const {
    return Modifiers::GetInstance().PlayerPlayerCollisions() ? contact->characterInheritedMotion : Vec2();
}

void Character::DuplicateCharacterMotion() {
    // Cleared first, so that each early return leaves no motion from a former support.
    contact->characterInheritedMotion = {};
    Character& support = StandingOnCharacterNested();
    if (&support == this || support.movement->crouchingDown) return;

    // Another peer's character is shown late, so what it stands on is a better guide than its own motion.
    if (support.contact->nonLocalColliderMode == NonLocalColliderMode::PickedNonLocal) {
        ReproducePhysicsModifiers(support);
    } else {
        contact->characterInheritedMotion = support.contact->lastInheritedMotion;
    }
}

void Character::ReproducePhysicsModifiers(Character& otherChar) {
    // Shared by all characters to reuse its storage, so its contents hold only until the next
    // call.
    static std::vector<Ref<Collider>> underfoot;
    Physics::OverlapCollider(*otherChar.contact->soles, GetFootPhysicsContactFilter(), underfoot);
    for (const Ref<Collider>& collider : underfoot) {
        FeetPhysicsCollider->PassPhysicsModifier(collider->GetObject(), nullptr);
    }
}

const PieceEffects& Character::Effects() const {
    return contact->effects;
}

bool Character::AffectedByImpulse() const {
    return contact->impulseAdded > 0;
}

void Character::SetForcedGravityMultiplier(float multiplier) {
    contact->forcedGravityMultiplier = multiplier;
}

bool Character::InBlackHole() const {
    return contact->inBlackHole;
}

bool Character::InCannon() const {
    return contact->inCannon;
}

void Character::SetInCannon(bool inside) {
    contact->inCannon = inside;
}

void Character::EnableBoostEffect(float time) {
    // Replaces the time left instead of adding to it. Standing or sliding on a wall ends the boost
    // early, in MoveAlive.
    contact->boostEffectTimer = time;
}

bool Character::BoostEffect() const {
    return contact->boostEffectTimer > 0;
}

}  // namespace brambleton
