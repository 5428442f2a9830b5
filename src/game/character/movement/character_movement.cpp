// One step of a living character: from the player's wishes to the body's velocity.

#include "engine/anim/animator.h"
#include "engine/physics/body.h"
#include "engine/render/sprite.h"
#include "game/character/art/character_look_state.h"
#include "game/character/character_common_state.h"
#include "game/character/character_control_state.h"
#include "game/character/life/character_life_state.h"
#include "game/character/movement/character_contact_state.h"
#include "game/character/movement/character_gap_lifter.h"
#include "game/character/movement/character_movement_state.h"
#include "game/character/movement/character_raycaster.h"
#include "game/character/movement/stride.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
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

// The order matters: ground and wall timers come before the jump that reads them, the jump before
// the gravity that depends on its flags, and position fixes after the speed is final but for the
// black hole's pull.
void Character::MoveAlive(Stride& stride) {
    const Modifiers& modifiers = Modifiers::GetInstance();
    TrackGroundAndWall();
    contact->characterInheritedMotion = {};
    if (modifiers.PlayerPlayerCollisions()) DuplicateCharacterMotion();

    stride.stickShare = common->tuning.analogueModifier.Evaluate(std::abs(control->input.right - control->input.left));
    stride.sprintScale = control->input.sprint ? 1 + modifiers.DefaultSprintExtraSpeed : 1;
    stride.zombieScale = isZombie ? modifiers.zombificationSpeedMultiplier : 1;
    stride.topSpeed = common->tuning.RunSpeed * modifiers.SprintSpeed() * modifiers.CharacterSizeSpeedMultiplier() *
                      stride.sprintScale;
    movement->onGround ? Run(stride) : SteerInAir(stride);
    Jump(stride);
    if (FeelsGravity(stride)) stride.velocity.y = Fall(stride.velocity.y);

    look->JetPackSR->SetEnabled(HasJetpack());
    SetJetpackEmitting(HasJetpack() && movement->jumping);
    Animate(stride);
    TurnArt();

    // On a wall the sideways motion is left out, because KeepOffWall moves the position along with
    // the wall instead.
    if (!movement->onWall && !control->input.jumpDown) stride.velocity.x += contact->effects.baseMotion.x;
    stride.velocity.x += contact->characterInheritedMotion.x;
    LimitSpeed(stride);

    // Wind comes after the speed limit and can therefore push the character beyond it.
    stride.velocity += WindExposure() * contact->effects.wind;

    Vec2 position = GetObject().Position2D();
    SettleOnGround(stride, position);
    KeepOffWall(SideOf(-1), stride, position);
    KeepOffWall(SideOf(1), stride, position);
    GetObject().SetPosition(position);

    // The black hole's pull goes only into the committed velocity, so neither the limit nor the
    // ground and wall corrections can cancel it.
    Commit(stride.velocity + contact->effects.blackHole);
    // Relies on Animate having set this step's state above.
    if (IsSupported(look->currentAnim)) contact->boostEffectTimer = 0;
}

// Describes one side as seen from itself, so that wall code is written once: for -1 the stick is
// the left input and the opposite stick the right. The inertia values are references, and writing
// to them changes the stored effects.
Character::Side Character::SideOf(int direction) {
    float& left = contact->effects.airInertiaModifierL;
    float& right = contact->effects.airInertiaModifierR;
    if (direction < 0) return {-1, *Left, *Right, control->input.left, control->input.right, left, right};
    return {1, *Right, *Left, control->input.right, control->input.left, right, left};
}

void Character::TrackGroundAndWall() {
    // The inertia from a wall jump lasts only until the next ground or wall.
    if (movement->onGround || movement->onWall)
        contact->effects.airInertiaModifierL = contact->effects.airInertiaModifierR = 0;
    if (movement->onGround) {
        movement->lastFallSpeed = 0;
        if (CanJump()) movement->jumpGraceTimer = 0;
    } else {
        // A jump uses up the grace time at once; simply leaving the ground lets it run, so a late
        // press still counts as a take-off.
        movement->jumpGraceTimer = movement->jumping ? common->tuning.JumpGraceTime : movement->jumpGraceTimer + Step;
    }

    // Clinging means pushing towards the wall, or at least not away from it.
    const auto clings = [](const Side& side) {
        return side.probe.Colliding && (side.stick != 0 || side.oppositeStick == 0);
    };
    if (!movement->onWall) {
        // The stick timer starts here, once the wall is left. Steering away while still on it
        // changes neither the flag nor the timer.
        movement->movedFromWall = true;
    } else if (clings(SideOf(-1)) || clings(SideOf(1))) {
        movement->wallStickTimer = 0;
        movement->movedFromWall = false;
    }
    if (movement->movedFromWall) movement->wallStickTimer += Step;
    // A bumped head ends the jump, but a jetpack may go on pushing against the ceiling.
    if (Head->Colliding && !HasJetpack()) movement->jumping = false;
}

bool Character::FeelsGravity(const Stride& stride) const {
    // In a fast sprint with no ground straight below, gravity is dropped while the feet still
    // touch, so the character does not dip at the edge before it floats over the gap.
    const bool nearingGap = Feet->Colliding && !contact->gapLifter->obstacleStraightDown && movement->sprinting &&
                            std::abs(stride.velocity.x) >= common->tuning.minHorizontalGapSpeed;
    return !AffectedByImpulse() && !stride.overGap && !nearingGap;
}

void Character::Animate(const Stride& stride) {
    SetAnimatorFloat(AnimParam::VERTICALDIRFLOAT, stride.velocity.y);
    SecondaryAnimState secondary =
        movement->crouchingDown || forceCrouch() ? SecondaryAnimState::CROUCH : SecondaryAnimState::NONE;
    if (movement->onGround) {
        const AnimState state = StateOnGround(stride);
        if (state == AnimState::IDLE && movement->lookingUp && !forceCrouch()) secondary = SecondaryAnimState::LOOKUP;
        SetAnimState(state);
    } else if (movement->onWall) {
        SetAnimState(AnimState::SLIDE);
        FaceAwayFromWall();
    } else if (!movement->crouchingDown) {
        SetAnimState(movement->dancing ? AnimState::WIN : AnimState::JUMP);
    }
    SetAnimState(secondary);
}

AnimState Character::StateOnGround(const Stride& stride) const {
    if (movement->dancing) return AnimState::WIN;
    // Needs both speed and input, so a character that moves without steering does not play a walk.
    if (stride.velocity.x != 0 && (control->input.left > 0 || control->input.right > 0))
        return control->input.sprint ? AnimState::RUN : AnimState::WALK;
    return suggestDance && !movement->crouchingDown && !movement->lookingUp ? AnimState::WIN : AnimState::IDLE;
}

void Character::FaceAwayFromWall() {
    const bool between = Left->Colliding && Right->Colliding;
    int away = movement->facing;
    // Between two walls the stick decides: holding left past the threshold turns the character
    // away from the left wall, to 1. With neither side held it keeps its facing.
    if (Left->Colliding && (!between || control->input.left > StickThreshold)) {
        away = 1;
    } else if (Right->Colliding && (!between || control->input.right > StickThreshold)) {
        away = -1;
    }
    if (std::exchange(movement->facing, away) != away) AnimatorTrigger(AnimParam::FLIP);
}

void Character::TurnArt() {
    // On a wall the art is mirrored against the facing. A facing of 0 keeps the last side, so the
    // scale does not become 0.
    if (movement->facing != 0) movement->flipSpriteX = movement->onWall ? -movement->facing : movement->facing;

    Object& art = look->animator->GetObject();
    // Stops here when nothing changed, so the command goes out only on a turn.
    if (art.LocalScale().x == movement->flipSpriteX) return;
    art.SetLocalScale({movement->flipSpriteX, 1, 1});
    CmdSetScaleX(movement->flipSpriteX);
}

float Character::BoostShare() const {
    const GameSettings& settings = GameSettings::GetInstance();
    // Clamped, so a curve that overshoots cannot push the speed limits past the boosted ones. At a
    // share of 0.5, limits of 10 and 30 give 20.
    return Clamp01(settings.boostEffectCurve.Evaluate(contact->boostEffectTimer / settings.boostEffectDuration));
}

float Character::GetBoostLateralSpeedLimit(float normalMaxSpeed) const {
    return Lerp(normalMaxSpeed, common->tuning.boostVMax.x, BoostShare());
}

float Character::BoostVMaxX() const {
    return GetBoostLateralSpeedLimit(common->tuning.VMax.x);
}

float Character::BoostVMaxY() const {
    return Lerp(common->tuning.VMax.y, common->tuning.boostVMax.y, BoostShare());
}

void Character::LimitSpeed(Stride& stride) {
    if (life->dying || life->deathFrozen) return;
    const Modifiers& modifiers = Modifiers::GetInstance();
    Vec2 limit = BoostEffect() ? Vec2(BoostVMaxX(), BoostVMaxY()) : common->tuning.VMax;
    // A jump speed of 20 at a size factor of 1 keeps the vertical limit at 21 or more.
    limit.y = std::max(limit.y, JumpHeadroom * modifiers.JumpSpeed() * modifiers.CharacterSizeSpeedMultiplier());
    stride.velocity = glm::clamp(stride.velocity, -limit, limit);
    if (stride.velocity.y >= 0) movement->lastFallSpeed = 0;
}

void Character::SettleOnGround(Stride& stride, Vec2& position) {
    if (Feet->Colliding && !Feet->CollidingSpecialButton) {
        // Stops a fall but keeps a rise, and lets a support that moves down take the character
        // with it.
        stride.velocity.y = std::max(stride.velocity.y, CarriedMotion().y);
        // Puts the feet at their margin: at a distance of 0.25 and a margin of 0.3 the character
        // rises by 0.05, and at 0.35 it sinks by as much.
        position.y += Feet->ScaledMargin() - Feet->lastCollisionDistance;
    } else if (stride.overGap) {
        if (stride.velocity.y < 0) stride.velocity.y = CarriedMotion().y;
        position.y += contact->gapLifter->margin - contact->gapLifter->lastCollisionDistance;
    }
}

void Character::KeepOffWall(const Side& side, Stride& stride, Vec2& position) {
    const CharacterRaycaster& probe = side.probe;
    float& speed = stride.velocity.x;

    if (!probe.CollidingWall) {
        // Arrive at the margin, instead of hitting the wall and being put back.
        const float room = probe.approachDistance - probe.ScaledMargin();
        // With a step of 0.02 and a room of 0.1, a speed of 8 would cover 0.16, so it is cut to 5
        // plus the base motion.
        if (!movement->onGround && side.direction * speed * Step > room)
            speed = contact->effects.baseMotion.x + side.direction * room / Step;
        return;
    }
    // Just after a jump, or when steering away, the character must not be pulled back to the wall.
    if (movement->timeSinceJump <= WallSnapDelay || side.stick < side.oppositeStick) return;
    // A fresh press or a wall jump keeps its speed here; zeroing it would swallow the push.
    if (!control->input.jumpDown && !movement->wallJumpThisFrame) {
        position.x += side.direction * (probe.lastCollisionDistance - probe.ScaledMargin());
        position.x += probe.baseMotionOfObject.x * Step;
        speed = 0;
    }
    speed += contact->characterInheritedMotion.x;
}

void Character::Commit(Vec2 velocity) {
    // Shifts the last velocity back by one step before replacing it, so previousVelocity stays
    // exactly one commit behind.
    movement->velocityBeforeLast = std::exchange(movement->lastVelocity, velocity);
    chrRigidBody->SetVelocity(velocity);
    // Keeps the fastest fall since the last reset, as the lowest value; ground contact and upward
    // speed set it back to 0.
    movement->lastFallSpeed = std::min(movement->lastFallSpeed, velocity.y);

    const bool runs = movement->onGround && std::abs(velocity.x) > LeastCountedSpeed;
    // Running takes precedence over sliding, so a step adds to one distance only. At a speed of 5
    // and a step of 0.02 that is 0.1.
    if (SaveFileData* save = runs || movement->onWall ? LocalSave() : nullptr) {
        save->IncrementStat(runs ? Stats::DistanceRun : Stats::DistanceSlid, glm::length(velocity) * Step);
    }
}

Vec2 Character::Velocity() const {
    return movement->lastVelocity;
}

Vec2 Character::previousVelocity() const {
    return movement->velocityBeforeLast;
}

bool Character::OnGround() const {
    return movement->onGround;
}

void Character::SetOnGround(bool grounded) {
    movement->onGround = grounded;
}

bool Character::OnWall() const {
    return movement->onWall;
}

bool Character::CanJump() {
    // A jetpack can start at any time, even with the ordinary jump used up.
    return movement->canJump || HasJetpack();
}

bool Character::CrouchingDown() const {
    return movement->crouchingDown;
}

bool Character::forceCrouch() const {
    return movement->forceCrouchTimer > 0;
}

void Character::SetFacing(int direction) {
    movement->facing = direction;
}

int Character::FlipSpriteX() const {
    return movement->flipSpriteX;
}

Vec2 Character::CarriedMotion() const {
    // What pieces and a supporting character add together, the reference for standing still on
    // something that moves.
    return contact->effects.baseMotion + InheritedMotion();
}

}  // namespace brambleton
