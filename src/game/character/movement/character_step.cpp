// The outline of a physics step, and what the character senses before it moves.

#include "engine/anim/animator.h"
#include "engine/physics/body.h"
#include "game/character/movement/character_gap_lifter.h"
#include "game/character/movement/character_raycaster.h"
#include "game/character/movement/stride.h"
#include "game/core/rules/game_settings.h"
#include "game/core/rules/modifiers.h"
#include "game/pieces/collision/check_colliding_player.h"
#include "game/pieces/collision/collision_piece.h"

namespace brambleton {
namespace {

constexpr float Step = Time::StepLength;
constexpr float StickThreshold = 0.1f;
constexpr float FullResponseTime = 1;        ///< Seconds; a wall jump starts at full air speed either way.
constexpr float ClawSpeed = 1.5f;            ///< The claws are out only while it rises or falls faster.
constexpr float InsideWallDistance = 0.01f;  ///< A ray that hits this soon began inside something.

}  // namespace

void Character::fullUpdate() {
    if (!MayMove()) return input.ClearEdges();
    CountDownTimers();
    LookAhead();
    TrackSteeringTime();

    Stride stride{.velocity = chrRigidBody->Velocity() - CarriedMotion()};
    if (!Waiting) DieIfTouchingHazard();
    SenseLanding();
    SenseGround(stride);
    SenseWall();
    SenseHead(stride);
    ExtendClaws(stride);
    stride.friction = FrictionValue();

    if (dying) {
        UpdateDying(stride.velocity);
    } else if (!succeeding) {
        ChoosePosture(stride);
    }
    UpdateSuicidalState();

    if (disabled) {
        // Giving up has just taken it out of play; moving on would bring its colliders and sounds back.
    } else if (Ready || Waiting) {
        HoldPose(stride.velocity);
    } else if (succeeding) {
        Celebrate(stride.velocity);
    } else if (!dying && (!LocallyDead || isGhost || isZombie)) {
        MoveAlive(stride);
    } else {
        MoveDeadBody(stride.velocity);
    }
    ResetVariables();
}

void Character::clientUpdate(bool doPhysics) {
    animator->GetObject().SetLocalScale({flipSpriteX, 1, 1});
    if (doPhysics) lastVelocity = chrRigidBody->Velocity();
    SetAnimatorFloat(AnimParam::VERTICALDIRFLOAT, lastVelocity.y);
    animator->SetInt(AnimToString(AnimParam::STATE), static_cast<int>(currentAnim));
    animator->SetInt(AnimToString(AnimParam::SECONDARYSTATE), static_cast<int>(secondaryAnim));

    if (doPhysics) {
        if (secondaryAnim == SecondaryAnimState::CROUCH) {
            UpperBodyEnable(false);
        } else if (!disabled) {
            DeadColliderSwitch(dying || dead, false);
        }
        onGround = Feet->Colliding && !inBlackHole;
    }
    AnimateIceStreaks();
    agonyTimer = MoveTowards(agonyTimer, 0, Step);
    ResetVariables();
}

bool Character::MayMove() {
    if (paused || scoreboard || disabled) return false;
    if (!frozen) return !std::exchange(firstFrame, false);
    if (ForceAllowSuicide()) {
        if (forceAllowSuicideTimer > 0) forceAllowSuicideTimer = MoveTowards(forceAllowSuicideTimer, 0, Step);
        UpdateSuicidalState();
    }
    return false;
}

void Character::CountDownTimers() {
    if (!Waiting) {
        boostEffectTimer = MoveTowards(boostEffectTimer, 0, Step);
        if (invincibleTimer > 0) invincibleTimer -= Step;
        if (forceCrouchTimer > 0) forceCrouchTimer -= Step;
    }
    agonyTimer = MoveTowards(agonyTimer, 0, Step);

    if (!BoostEffect()) return;
    const GameSettings& settings = GameSettings::GetInstance();
    const float most = settings.boostEffectLeftRightCurve.Evaluate(boostEffectTimer / settings.boostEffectDuration);
    input.left = std::min(input.left, most);
    input.right = std::min(input.right, most);
}

void Character::LookAhead() {
    const float outward = tuning.moveViewSpeed * Time::UnscaledDelta();
    const float back = tuning.moveViewSpeedReturn * Time::UnscaledDelta();
    ViewDirection& view = moveViewCurrent;

    const auto peek = [&](float& current, float farthest, float stick) {
        if (stick > StickThreshold && !input.leftTrigger) current = MoveTowards(current, farthest, outward * stick);
    };
    peek(view.left, tuning.moveViewMax.left, input.left2);
    peek(view.right, tuning.moveViewMax.right, input.right2);
    peek(view.up, tuning.moveViewMax.up, input.up2);
    peek(view.down, tuning.moveViewMax.down, input.down2);

    lookUpTime = lookingUp ? lookUpTime + Step : 0;
    if (lookingUp) {
        view.down = MoveTowards(view.down, 0, back);
    } else if (crouchingDown) {
        view.up = MoveTowards(view.up, 0, back);
    }
    for (float* amount : {&view.left, &view.right, &view.up, &view.down}) *amount = MoveTowards(*amount, 0, back);
    if (lookUpTime > tuning.moveViewDelay) view.up = MoveTowards(view.up, tuning.moveViewMax.up, outward);
}

void Character::TrackSteeringTime() {
    const auto track = [&](float& time, float stick, float oppositeStick) {
        if (onWall) {
            time = FullResponseTime;
        } else if (stick > StickThreshold) {
            time += Step;
        } else if (oppositeStick > StickThreshold) {
            time = 0;
        }
    };
    track(leftResponseTime, input.leftInput, input.rightInput);
    track(rightResponseTime, input.rightInput, input.leftInput);
}

void Character::SenseLanding() {
    justLanded = !onGround && Feet->Colliding && !inBlackHole && !(jumping && HasJetpack());
    if (!justLanded) return;
    const bool agonising = dying && Modifiers::GetInstance().PostDeathBehavior() == PostDeathBehaviors::Agony;
    audioEvent(agonising ? "_Agony_Land" : "_Land");
    if (lastFallSpeed < -tuning.MinSmokeVelocity) SpawnDustCloud();
}

void Character::SenseGround(Stride& stride) {
    const bool fastEnough = sprinting && std::abs(stride.velocity.x) > tuning.minHorizontalGapSpeed;
    stride.overGap = gapLifter->CanFloat() && !Feet->Colliding && (fastEnough || !gapLifter->speedCheck) &&
                     (gapLifter->lastCollisionDistance > InsideWallDistance || !gapLifter->insideWallCheck);

    const bool beyondHarm = dying || dead || Invincible();
    const bool liftingOff = !beyondHarm && jumping && HasJetpack();
    onGround = !picked || stride.overGap || (beyondHarm && Feet->CollidingHazard) ||
               (Feet->Colliding && !inBlackHole && !liftingOff);
}

void Character::SenseWall() {
    const bool touches = Left->CollidingWall || Right->CollidingWall;
    const bool pushes = (Left->CollidingWall && input.left > 0) || (Right->CollidingWall && input.right > 0);
    const bool slammed = touches && std::abs(velocityBeforeLast.x) > tuning.minHorizontalWallStickSpeed;
    const bool holds = onWall ? touches : (pushes || slammed) && UpperBodyCollider->Enabled();
    const bool able = !onGround && !crouchingDown && !dying && !(input.jump && HasJetpack()) &&
                      !Modifiers::GetInstance().WallSlidesDisabled();

    const bool wasOnWall = std::exchange(onWall, holds && able);
    if (onWall != wasOnWall) audioEvent(onWall ? "_WallSlideStart" : "_WallSlideStop");
}

void Character::SenseHead(const Stride& stride) {
    if (Head->Colliding) {
        if (!collidingHead && !crouchingDown && !inBlackHole) audioEvent("_HitObject");
        collidingHead = true;
    } else if (stride.velocity.y < 0) {
        collidingHead = false;
    }
}

void Character::ExtendClaws(const Stride& stride) {
    const bool out = (dead || !onGround) && std::abs(stride.velocity.y) >= ClawSpeed;
    out ? LowerBodyCollider->EnableClaw() : LowerBodyCollider->DisableClaw();
    out && !crouchingDown ? UpperBodyCollider->EnableClaw() : UpperBodyCollider->DisableClaw();
}

float Character::WindExposure() const {
    if (!onGround) return 1;

    // Firm ground gives enough of a grip to stand against the wind.
    const float friction = FrictionValue();
    return friction < 0 ? 1 - friction : 0;
}

float Character::FrictionValue() const {
    const Modifiers& modifiers = Modifiers::GetInstance();
    if (modifiers.Frictionless() || BoostEffect()) return modifiers.FrictionlessFrictionValue;
    return std::clamp(effects.groundFrictionModifier, -1.0f, 1.0f);
}

}  // namespace brambleton
