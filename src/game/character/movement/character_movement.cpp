// One step of a living character: from the player's wishes to the body's velocity.

#include "engine/anim/animator.h"
#include "engine/physics/body.h"
#include "engine/render/sprite.h"
#include "game/character/movement/character_gap_lifter.h"
#include "game/character/movement/character_raycaster.h"
#include "game/character/movement/stride.h"
#include "game/core/rules/game_settings.h"
#include "game/core/rules/modifiers.h"
#include "game/pieces/collision/collision_piece.h"
#include "game/saves/profile/save_file_data.h"

namespace brambleton {
namespace {

constexpr float Step = Time::StepLength;
constexpr float StickThreshold = 0.1f;
constexpr float JumpHeadroom = 1.05f;   ///< The speed limit never cuts a jump short.
constexpr float WallSnapDelay = 0.01f;  ///< Seconds after a jump.
constexpr float LeastCountedSpeed = 0.01f;

bool IsSupported(AnimState state) {
    using enum AnimState;
    return state == IDLE || state == RUN || state == WALK || state == LAND || state == SLIDE;
}

}  // namespace

void Character::MoveAlive(Stride& stride) {
    const Modifiers& modifiers = Modifiers::GetInstance();
    TrackGroundAndWall();
    characterInheritedMotion = {};
    if (modifiers.PlayerPlayerCollisions()) DuplicateCharacterMotion();

    stride.stickShare = tuning.analogueModifier.Evaluate(std::abs(input.right - input.left));
    stride.sprintScale = input.sprint ? 1 + modifiers.DefaultSprintExtraSpeed : 1;
    stride.zombieScale = isZombie ? modifiers.zombificationSpeedMultiplier : 1;
    stride.topSpeed =
        tuning.RunSpeed * modifiers.SprintSpeed() * modifiers.CharacterSizeSpeedMultiplier() * stride.sprintScale;
    onGround ? Run(stride) : SteerInAir(stride);
    Jump(stride);
    if (FeelsGravity(stride)) stride.velocity.y = Fall(stride.velocity.y);

    JetPackSR->SetEnabled(HasJetpack());
    SetJetpackEmitting(HasJetpack() && jumping);
    Animate(stride);
    TurnArt();

    if (!onWall && !input.jumpDown) stride.velocity.x += effects.baseMotion.x;
    stride.velocity.x += characterInheritedMotion.x;
    LimitSpeed(stride);

    stride.velocity += WindExposure() * effects.wind;

    Vec2 position = GetObject().Position2D();
    SettleOnGround(stride, position);
    KeepOffWall(SideOf(-1), stride, position);
    KeepOffWall(SideOf(1), stride, position);
    GetObject().SetPosition(position);

    Commit(stride.velocity + effects.blackHole);
    if (IsSupported(currentAnim)) boostEffectTimer = 0;
}

Character::Side Character::SideOf(int direction) {
    float& left = effects.airInertiaModifierL;
    float& right = effects.airInertiaModifierR;
    if (direction < 0) return {-1, *Left, *Right, input.left, input.right, left, right};
    return {1, *Right, *Left, input.right, input.left, right, left};
}

void Character::TrackGroundAndWall() {
    if (onGround || onWall) effects.airInertiaModifierL = effects.airInertiaModifierR = 0;
    if (onGround) {
        lastFallSpeed = 0;
        if (CanJump()) jumpGraceTimer = 0;
    } else {
        jumpGraceTimer = jumping ? tuning.JumpGraceTime : jumpGraceTimer + Step;
    }

    const auto clings = [](const Side& side) {
        return side.probe.Colliding && (side.stick != 0 || side.oppositeStick == 0);
    };
    if (!onWall) {
        movedFromWall = true;
    } else if (clings(SideOf(-1)) || clings(SideOf(1))) {
        wallStickTimer = 0;
        movedFromWall = false;
    }
    if (movedFromWall) wallStickTimer += Step;
    if (Head->Colliding && !HasJetpack()) jumping = false;
}

bool Character::FeelsGravity(const Stride& stride) const {
    const bool nearingGap = Feet->Colliding && !gapLifter->obstacleStraightDown && sprinting &&
                            std::abs(stride.velocity.x) >= tuning.minHorizontalGapSpeed;
    return !AffectedByImpulse() && !stride.overGap && !nearingGap;
}

void Character::Animate(const Stride& stride) {
    SetAnimatorFloat(AnimParam::VERTICALDIRFLOAT, stride.velocity.y);
    SecondaryAnimState secondary =
        crouchingDown || forceCrouch() ? SecondaryAnimState::CROUCH : SecondaryAnimState::NONE;
    if (onGround) {
        const AnimState state = StateOnGround(stride);
        if (state == AnimState::IDLE && lookingUp && !forceCrouch()) secondary = SecondaryAnimState::LOOKUP;
        SetAnimState(state);
    } else if (onWall) {
        SetAnimState(AnimState::SLIDE);
        FaceAwayFromWall();
    } else if (!crouchingDown) {
        SetAnimState(dancing ? AnimState::WIN : AnimState::JUMP);
    }
    SetAnimState(secondary);
}

AnimState Character::StateOnGround(const Stride& stride) const {
    if (dancing) return AnimState::WIN;
    if (stride.velocity.x != 0 && (input.left > 0 || input.right > 0))
        return input.sprint ? AnimState::RUN : AnimState::WALK;
    return suggestDance && !crouchingDown && !lookingUp ? AnimState::WIN : AnimState::IDLE;
}

void Character::FaceAwayFromWall() {
    const bool between = Left->Colliding && Right->Colliding;
    int away = facing;
    if (Left->Colliding && (!between || input.left > StickThreshold)) {
        away = 1;
    } else if (Right->Colliding && (!between || input.right > StickThreshold)) {
        away = -1;
    }
    if (std::exchange(facing, away) != away) AnimatorTrigger(AnimParam::FLIP);
}

void Character::TurnArt() {
    if (facing != 0) flipSpriteX = onWall ? -facing : facing;

    Object& art = animator->GetObject();
    if (art.LocalScale().x == flipSpriteX) return;
    art.SetLocalScale({flipSpriteX, 1, 1});
    CmdSetScaleX(flipSpriteX);
}

float Character::BoostShare() const {
    const GameSettings& settings = GameSettings::GetInstance();
    return Clamp01(settings.boostEffectCurve.Evaluate(boostEffectTimer / settings.boostEffectDuration));
}

float Character::GetBoostLateralSpeedLimit(float normalMaxSpeed) const {
    return Lerp(normalMaxSpeed, tuning.boostVMax.x, BoostShare());
}

float Character::BoostVMaxX() const {
    return GetBoostLateralSpeedLimit(tuning.VMax.x);
}

float Character::BoostVMaxY() const {
    return Lerp(tuning.VMax.y, tuning.boostVMax.y, BoostShare());
}

void Character::LimitSpeed(Stride& stride) {
    if (dying || deathFrozen) return;
    const Modifiers& modifiers = Modifiers::GetInstance();
    Vec2 limit = BoostEffect() ? Vec2(BoostVMaxX(), BoostVMaxY()) : tuning.VMax;
    limit.y = std::max(limit.y, JumpHeadroom * modifiers.JumpSpeed() * modifiers.CharacterSizeSpeedMultiplier());
    stride.velocity = glm::clamp(stride.velocity, -limit, limit);
    if (stride.velocity.y >= 0) lastFallSpeed = 0;
}

void Character::SettleOnGround(Stride& stride, Vec2& position) {
    if (Feet->Colliding && !Feet->CollidingSpecialButton) {
        stride.velocity.y = std::max(stride.velocity.y, CarriedMotion().y);
        position.y += Feet->ScaledMargin() - Feet->lastCollisionDistance;
    } else if (stride.overGap) {
        if (stride.velocity.y < 0) stride.velocity.y = CarriedMotion().y;
        position.y += gapLifter->margin - gapLifter->lastCollisionDistance;
    }
}

void Character::KeepOffWall(const Side& side, Stride& stride, Vec2& position) {
    const CharacterRaycaster& probe = side.probe;
    float& speed = stride.velocity.x;

    if (!probe.CollidingWall) {
        // Arrive at the margin, instead of hitting the wall and being put back.
        const float room = probe.approachDistance - probe.ScaledMargin();
        if (!onGround && side.direction * speed * Step > room)
            speed = effects.baseMotion.x + side.direction * room / Step;
        return;
    }
    if (timeSinceJump <= WallSnapDelay || side.stick < side.oppositeStick) return;
    if (!input.jumpDown && !wallJumpThisFrame) {
        position.x += side.direction * (probe.lastCollisionDistance - probe.ScaledMargin());
        position.x += probe.baseMotionOfObject.x * Step;
        speed = 0;
    }
    speed += characterInheritedMotion.x;
}

void Character::Commit(Vec2 velocity) {
    velocityBeforeLast = std::exchange(lastVelocity, velocity);
    chrRigidBody->SetVelocity(velocity);
    lastFallSpeed = std::min(lastFallSpeed, velocity.y);

    const bool runs = onGround && std::abs(velocity.x) > LeastCountedSpeed;
    if (SaveFileData* save = runs || onWall ? LocalSave() : nullptr) {
        save->IncrementStat(runs ? Stats::DistanceRun : Stats::DistanceSlid, glm::length(velocity) * Step);
    }
}

}  // namespace brambleton
