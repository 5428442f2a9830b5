#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/character/character.h"
#include "game/core/rules/modifiers.h"
#include "game/pieces/collision/check_colliding_player.h"

namespace brambleton {

void Character::ApplyPhysicsModifier(const PhysicsModifier& effect) {
    if (!paused && !scoreboard) effects.Apply(effect, GetObject().Position2D());
}

void Character::RemovePhysicsModifier(const PhysicsModifier& effect, bool removedFromDict) {
    effects.Remove(effect, removedFromDict);
}

bool Character::IsStandingOn(const Object* target) const {
    return target && onGround && effects.HasEffectFrom(*target);
}

bool Character::AddImpulse(Vec2 force, float cooldown, bool resetAirJumps) {
    if (AffectedByImpulse()) return false;
    chrRigidBody->AddImpulse(force);
    impulseAdded = cooldown;
    jumping = forcedJump = true;
    timeSinceJump = PreJumpGraceTimer = 0;
    if (resetAirJumps) AirJumps = 0;
    return true;
}

float Character::GetGravityModifier() const {
    const Modifiers& modifiers = Modifiers::GetInstance();
    if (!forcedGravity) return modifiers.Gravity();
    return modifiers.GravityValues.at(static_cast<size_t>(forcedGravityMode)) * forcedGravityMultiplier;
}

void Character::ForceGravity(GravityType gravityMode) {
    forcedGravity = true;
    forcedGravityMode = gravityMode;
}

void Character::RemoveForcedGravity() {
    forcedGravity = false;
    forcedGravityMode = GravityType::NORMAL;
}

void Character::SetInBlackHole(bool inside) {
    inBlackHole = inside;
    // A character whose death was refused, or that haunts as a ghost, is let go with its feet back.
    if (inside) {
        SetFeetPhysicsEnabled(false);
    } else if (!dying && !frozen && (!dead || isGhost)) {
        SetFeetPhysicsEnabled(true);
    }
}

void Character::ResetPhysicsVariablesForCannon() {
    chrRigidBody->SetVelocity({});
    lastVelocity = {};
    canJump = onWall = onGround = loGravity = false;
    jumping = forcedJump = true;
    AirJumps = 0;
    PreJumpGraceTimer = gravityTransitionTime = timeSinceJump = wallStickTimer = 0;
    input.left = input.right = leftResponseTime = rightResponseTime = 0;
    input.sprint = false;
}

Vec2 Character::InheritedMotion() const {
    return Modifiers::GetInstance().PlayerPlayerCollisions() ? characterInheritedMotion : Vec2();
}

void Character::DuplicateCharacterMotion() {
    characterInheritedMotion = {};
    Character& support = StandingOnCharacterNested();
    if (&support == this || support.crouchingDown) return;

    // Another peer's character is shown late, so what it stands on is a better guide than its own motion.
    if (support.nonLocalColliderMode == NonLocalColliderMode::PickedNonLocal) {
        ReproducePhysicsModifiers(support);
    } else {
        characterInheritedMotion = support.lastInheritedMotion;
    }
}

void Character::ReproducePhysicsModifiers(Character& otherChar) {
    static std::vector<Ref<Collider>> underfoot;
    Physics::OverlapCollider(*otherChar.soles, GetFootPhysicsContactFilter(), underfoot);
    for (const Ref<Collider>& collider : underfoot) {
        FeetPhysicsCollider->PassPhysicsModifier(collider->GetObject(), nullptr);
    }
}

}  // namespace brambleton
