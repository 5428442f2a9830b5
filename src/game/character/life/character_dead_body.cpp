// How a body moves: it tumbles, hops in agony, or is whirled about by its jetpack.

#include "engine/net/net_call.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/system/random.h"
#include "game/character/character.h"
#include "game/core/rules/modifiers.h"
#include "game/pieces/collision/check_colliding_player.h"

namespace brambleton {

namespace {

constexpr float Step = Time::StepLength;

// The share of its speed that a body keeps in each step.
constexpr float AirDamping = 0.95f;
constexpr float GroundDamping = 0.9f;

constexpr float HopInterval = 0.1f;  ///< Seconds.
constexpr float WalkingHopShare = 0.5f;
constexpr float HopStickThreshold = 0.4f;

}  // namespace

void Character::MoveDeadBody(Vec2 velocity) {
    velocity = Tumble(velocity);

    const PostDeathBehaviors behavior = Modifiers::GetInstance().PostDeathBehavior();
    const bool agony = behavior == PostDeathBehaviors::Agony;
    if (agony && agonyStarted && !WantsToRetry) return Agonize(velocity);
    if (deathFrozen) return chrRigidBody->SetVelocity({});

    if (agony && !HasJetpack()) agonyStarted = true;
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
    const bool flying = !onGround || AffectedByImpulse();
    SetAnimState(AnimState::DIE);
    SetAnimState(flying ? SecondaryAnimState::DEADFALL : SecondaryAnimState::NONE);
    SetAnimatorFloat(AnimParam::VERTICALDIRFLOAT, velocity.y);

    velocity.x = velocity.x * (flying ? AirDamping : GroundDamping) + CarriedMotion().x;
    return velocity + effects.blackHole + WindExposure() * effects.wind;
}

void Character::FlyDeathSpiral(Vec2& velocity) {
    const Modifiers& modifiers = Modifiers::GetInstance();
    const bool burning = deathTimer <= modifiers.JetpackDeathSpiralTime;
    SetJetpackEmitting(burning);
    if (!burning) {
        if (modifiers.PostDeathBehavior() != PostDeathBehaviors::Agony) return;
        agonyStarted = true;
        return CmdAgonize();
    }

    const float noise = Random().Range(-modifiers.JetpackDeathSpiralNoise, modifiers.JetpackDeathSpiralNoise);
    const Vec2 heading = Rotated({0, 1}, modifiers.JetpackDeathSpiralRPS * (noise + deathTimer) * 360);
    const Vec2 thrust =
        modifiers.JetpackDeathSpiralCenterAccel * heading + Vec2(0, modifiers.JetpackDeathSpiralUpAccel);
    velocity +=
        thrust * Step * modifiers.JetPackDeathSpiralDecay.Evaluate(deathTimer / modifiers.JetpackDeathSpiralTime);
    boringDeathTimer = 0;
}

void Character::Agonize(Vec2 velocity) {
    SetJetpackEmitting(false);
    if (deathFrozen || LiesInLava()) return chrRigidBody->SetVelocity({});

    agonyJumpDelayTimer = MoveTowards(agonyJumpDelayTimer, 0, Step);
    const float reach = (input.sprint ? 1 : WalkingHopShare) * tuning.deathLimpForce.x;
    if (!onGround) {
        const int steering = (input.right > HopStickThreshold) - (input.left > HopStickThreshold);
        velocity.x += steering * reach * Modifiers::GetInstance().CharacterSizeSpeedMultiplier() * Step;
        return chrRigidBody->SetVelocity(velocity);
    }

    if (impulseAdded < SpentCooldown) velocity.x = Lerp(effects.baseMotion.x, velocity.x, GroundDamping);
    loGravity = true;
    chrRigidBody->SetVelocity(velocity);
    if (input.jumpDown && agonyJumpDelayTimer == 0 && !RunTimerHit()) HopInAgony(reach);
}

bool Character::LiesInLava() const {
    const CheckCollidingPlayer* checker = DeadCollider->Find<CheckCollidingPlayer>();
    return checker && checker->Hazard && checker->HazardCause.kind == DeathKind::Lava;
}

void Character::HopInAgony(float reach) {
    agonyJumpDelayTimer = HopInterval;
    deathTimer = boringDeathTimer = 0;
    AddImpulse({reach * (input.right - input.left), tuning.deathLimpForce.y}, 0, false);
    audioEvent("_Agony_Jump");
    SpawnJumpCloud(false);

    if (input.left > HopStickThreshold) facing = -1;
    if (input.right > HopStickThreshold) facing = 1;
    TurnArt();
    CmdAgonize();
}

void Character::CmdAgonize() {
    COMMAND(CmdAgonize);
    RpcAgonize();
}

void Character::RpcAgonize() {
    REMOTE_CALL(RpcAgonize);
    KeepInView();
    agonyTimer = tuning.maxDeathDelay;
}

}  // namespace brambleton
