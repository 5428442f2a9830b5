// How a body moves: it tumbles, hops in agony, or is whirled about by its jetpack.

#include "engine/net/net_call.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/system/math/random.h"
#include "game/character/character.h"
#include "game/character/character_common_state.h"
#include "game/character/character_control_state.h"
#include "game/character/life/character_life_state.h"
#include "game/character/movement/character_contact_state.h"
#include "game/character/movement/character_movement_state.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/pieces/collision/check_colliding_player.h"

namespace brambleton {

namespace {

constexpr float Step = Time::StepLength;

// The share of its speed that a body keeps in each step.
constexpr float AirDamping = 0.95f;
// Applied once per step, so the braking depends on the step length: a speed of 10 falls to 9 and
// then 8.1 on the ground, but only to 9.5 in the first step in the air.
constexpr float GroundDamping = 0.9f;

constexpr float HopInterval = 0.1f;  ///< Seconds.
constexpr float WalkingHopShare = 0.5f;
constexpr float HopStickThreshold = 0.4f;

}  // namespace

// Tumble runs first in every case, so gravity and the animation go on whichever branch then sets
// the velocity.
void Character::MoveDeadBody(Vec2 velocity) {
    velocity = Tumble(velocity);

    const PostDeathBehaviors behavior = Modifiers::GetInstance().PostDeathBehavior();
    const bool agony = behavior == PostDeathBehaviors::Agony;
    if (agony && life->agonyStarted && !WantsToRetry) return Agonize(velocity);
    if (life->deathFrozen) return chrRigidBody->SetVelocity({});

    // Without a jetpack the agony begins at once and Agonize takes over from the next step. With
    // one, FlyDeathSpiral begins it when the jetpack has burnt out.
    if (agony && !HasJetpack()) life->agonyStarted = true;
    const bool leftBehind = behavior == PostDeathBehaviors::Ghost && isExtraCorpse;
    if (HasJetpack() && !diedInPit && !leftBehind) {
        FlyDeathSpiral(velocity);
    } else {
        SetJetpackEmitting(false);
    }
    chrRigidBody->SetVelocity(velocity);
}

Vec2 Character::Tumble(Vec2 velocity) {
    velocity.y = Fall(velocity.y);
    // A body that was just flung counts as flying even while it touches the ground, so it is
    // damped less.
    const bool flying = !movement->onGround || AffectedByImpulse();
    SetAnimState(AnimState::DIE);
    SetAnimState(flying ? SecondaryAnimState::DEADFALL : SecondaryAnimState::NONE);
    SetAnimatorFloat(AnimParam::VERTICALDIRFLOAT, velocity.y);

    velocity.x = velocity.x * (flying ? AirDamping : GroundDamping) + CarriedMotion().x;
    return velocity + contact->effects.blackHole + WindExposure() * contact->effects.wind;
}

// Changes `velocity` only while the jetpack burns; afterwards the body simply tumbles on.
void Character::FlyDeathSpiral(Vec2& velocity) {
    const Modifiers& modifiers = Modifiers::GetInstance();
    const bool burning = life->deathTimer <= modifiers.JetpackDeathSpiralTime;
    SetJetpackEmitting(burning);
    if (!burning) {
        if (modifiers.PostDeathBehavior() != PostDeathBehaviors::Agony) return;
        life->agonyStarted = true;
        return CmdAgonize();
    }

    const float noise = Random().Range(-modifiers.JetpackDeathSpiralNoise, modifiers.JetpackDeathSpiralNoise);
    // The heading turns with the death timer: at 2 turns per second and no noise, 0.25 seconds
    // make half a turn, and the thrust points straight down.
    const Vec2 heading = Rotated({0, 1}, modifiers.JetpackDeathSpiralRPS * (noise + life->deathTimer) * 360);
    const Vec2 thrust =
        modifiers.JetpackDeathSpiralCenterAccel * heading + Vec2(0, modifiers.JetpackDeathSpiralUpAccel);
    velocity +=
        thrust * Step * modifiers.JetPackDeathSpiralDecay.Evaluate(life->deathTimer / modifiers.JetpackDeathSpiralTime);
    // A body whirled about by its jetpack is not a boring one; without this, UpdateDying could cut
    // the flight short.
    life->boringDeathTimer = 0;
}

void Character::Agonize(Vec2 velocity) {
    SetJetpackEmitting(false);
    if (life->deathFrozen || LiesInLava()) return chrRigidBody->SetVelocity({});

    life->agonyJumpDelayTimer = MoveTowards(life->agonyJumpDelayTimer, 0, Step);
    const float reach = (control->input.sprint ? 1 : WalkingHopShare) * common->tuning.deathLimpForce.x;
    if (!movement->onGround) {
        // Gives -1, 0 or 1, and 0 if both sides are pushed.
        const int steering = (control->input.right > HopStickThreshold) - (control->input.left > HopStickThreshold);
        velocity.x += steering * reach * Modifiers::GetInstance().CharacterSizeSpeedMultiplier() * Step;
        return chrRigidBody->SetVelocity(velocity);
    }

    // Keeps nine tenths of the speed relative to what the body stands on: at 12 on ground moving
    // at 2 it slows to 11. A fresh impulse is left unbraked.
    if (contact->impulseAdded < SpentCooldown)
        velocity.x = Lerp(contact->effects.baseMotion.x, velocity.x, GroundDamping);
    movement->loGravity = true;
    chrRigidBody->SetVelocity(velocity);
    // The comparison with 0 is exact because MoveTowards stops on its target.
    if (control->input.jumpDown && life->agonyJumpDelayTimer == 0 && !RunTimerHit()) HopInAgony(reach);
}

bool Character::LiesInLava() const {
    const CheckCollidingPlayer* checker = DeadCollider->Find<CheckCollidingPlayer>();
    return checker && checker->Hazard && checker->HazardCause.kind == DeathKind::Lava;
}

void Character::HopInAgony(float reach) {
    life->agonyJumpDelayTimer = HopInterval;
    // Each hop starts both clocks of UpdateDying again, so a player who keeps hopping puts off
    // being declared dead.
    life->deathTimer = life->boringDeathTimer = 0;
    // With a force of (3, 13) and the stick fully right, a sprinting body gets (3, 13) and a
    // walking one (1.5, 13).
    AddImpulse({reach * (control->input.right - control->input.left), common->tuning.deathLimpForce.y}, 0, false);
    audioEvent("_Agony_Jump");
    SpawnJumpCloud(false);

    if (control->input.left > HopStickThreshold) movement->facing = -1;
    if (control->input.right > HopStickThreshold) movement->facing = 1;
    TurnArt();
    CmdAgonize();
}

void Character::CmdAgonize() {
    COMMAND(CmdAgonize);
    RpcAgonize();
}

// Runs at the start of the agony after a spiral and again on each hop, so `agonyTimer` is refilled
// every time.
void Character::RpcAgonize() {
    REMOTE_CALL(RpcAgonize);
    KeepInView();
    agonyTimer = common->tuning.maxDeathDelay;
}

}  // namespace brambleton
