// The outline of a physics step, and what the character senses before it moves.

#include "engine/anim/animator.h"
#include "engine/physics/body.h"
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

// The order matters. Steering times use the wall contact of the previous step, and SenseLanding
// must see the old onGround before SenseGround replaces it. SenseWall needs the new one, and the
// posture needs them all. Exactly one of the movement branches then runs, unless control was
// disabled on the way.
void Character::fullUpdate() {
    // Presses made while the character may not move are dropped here, so that a jump pressed
    // during a pause does not fire afterwards.
    if (!MayMove()) return control->input.ClearEdges();
    CountDownTimers();
    LookAhead();
    TrackSteeringTime();

    // The step works on the character's own speed, without the motion of what carries it. Limits
    // and braking would otherwise act on the speed of a moving platform too.
    Stride stride{.velocity = chrRigidBody->Velocity() - CarriedMotion()};
    if (!Waiting) DieIfTouchingHazard();
    SenseLanding();
    SenseGround(stride);
    SenseWall();
    SenseHead(stride);
    ExtendClaws(stride);
    stride.friction = FrictionValue();

    if (life->dying) {
        UpdateDying(stride.velocity);
    } else if (!succeeding) {
        ChoosePosture(stride);
    }
    UpdateSuicidalState();

    if (control->disabled) {
        // Giving up has just taken it out of play; moving on would bring its colliders and sounds back.
    } else if (Ready || Waiting) {
        HoldPose(stride.velocity);
    } else if (succeeding) {
        // Ghosts and zombies move like the living although LocallyDead is set; whoever is still
        // dying does not.
        Celebrate(stride.velocity);
    } else if (!life->dying && (!LocallyDead || isGhost || isZombie)) {
        MoveAlive(stride);
    } else {
        MoveDeadBody(stride.velocity);
    }
    ResetVariables();
}

// Without physics it only refreshes the animation, from the last velocity stored. With physics it
// also renews the colliders and onGround.
void Character::clientUpdate(bool doPhysics) {
    look->animator->GetObject().SetLocalScale({movement->flipSpriteX, 1, 1});
    if (doPhysics) movement->lastVelocity = chrRigidBody->Velocity();
    SetAnimatorFloat(AnimParam::VERTICALDIRFLOAT, movement->lastVelocity.y);
    look->animator->SetInt(AnimToString(AnimParam::STATE), static_cast<int>(look->currentAnim));
    look->animator->SetInt(AnimToString(AnimParam::SECONDARYSTATE), static_cast<int>(look->secondaryAnim));

    if (doPhysics) {
        // The crouch is taken from the animation state, not from crouchingDown, which the posture
        // code sets only in fullUpdate.
        if (look->secondaryAnim == SecondaryAnimState::CROUCH) {
            UpperBodyEnable(false);
        } else if (!control->disabled) {
            DeadColliderSwitch(life->dying || life->dead, false);
        }
        // A simpler test than in SenseGround: floating over gaps, hazards and jetpack starts play
        // no part here.
        movement->onGround = Feet->Colliding && !contact->inBlackHole;
    }
    AnimateIceStreaks();
    agonyTimer = MoveTowards(agonyTimer, 0, Step);
    ResetVariables();
}

// More than a question: it consumes firstFrame, so the first step after a freeze is skipped once,
// and it runs the countdown for giving up while the character is frozen. Call it once per step.
bool Character::MayMove() {
    if (control->paused || control->scoreboard || control->disabled) return false;
    if (!control->frozen) return !std::exchange(control->firstFrame, false);
    if (ForceAllowSuicide()) {
        if (life->forceAllowSuicideTimer > 0)
            life->forceAllowSuicideTimer = MoveTowards(life->forceAllowSuicideTimer, 0, Step);
        UpdateSuicidalState();
    }
    return false;
}

void Character::CountDownTimers() {
    // Waiting holds the boost, invincibility and forced crouch at their present length; agonyTimer
    // runs on regardless.
    if (!Waiting) {
        contact->boostEffectTimer = MoveTowards(contact->boostEffectTimer, 0, Step);
        if (life->invincibleTimer > 0) life->invincibleTimer -= Step;
        if (movement->forceCrouchTimer > 0) movement->forceCrouchTimer -= Step;
    }
    agonyTimer = MoveTowards(agonyTimer, 0, Step);

    if (!BoostEffect()) return;
    const GameSettings& settings = GameSettings::GetInstance();
    // The curve is read at the share of the boost that remains, from 1 down to 0. It caps left and
    // right but not leftInput and rightInput, so TrackSteeringTime still sees the real stick.
    const float most =
        settings.boostEffectLeftRightCurve.Evaluate(contact->boostEffectTimer / settings.boostEffectDuration);
    control->input.left = std::min(control->input.left, most);
    control->input.right = std::min(control->input.right, most);
}

// Each side is pushed out by the stick and then drawn back on every step, so the two speeds
// compete. With 10 outward and 4 back, half a push gains 5 - 4 = 1 per second, and a push below
// 0.4 loses ground. Unscaled time keeps the view's pace in slow motion.
void Character::LookAhead() {
    const float outward = common->tuning.moveViewSpeed * Time::UnscaledDelta();
    const float back = common->tuning.moveViewSpeedReturn * Time::UnscaledDelta();
    ViewDirection& view = moveViewCurrent;

    const auto peek = [&](float& current, float farthest, float stick) {
        if (stick > StickThreshold && !control->input.leftTrigger)
            current = MoveTowards(current, farthest, outward * stick);
    };
    peek(view.left, common->tuning.moveViewMax.left, control->input.left2);
    peek(view.right, common->tuning.moveViewMax.right, control->input.right2);
    peek(view.up, common->tuning.moveViewMax.up, control->input.up2);
    peek(view.down, common->tuning.moveViewMax.down, control->input.down2);

    movement->lookUpTime = movement->lookingUp ? movement->lookUpTime + Step : 0;
    if (movement->lookingUp) {
        // The general return below applies as well, so the view opposite to the posture closes at
        // twice the speed.
        view.down = MoveTowards(view.down, 0, back);
    } else if (movement->crouchingDown) {
        view.up = MoveTowards(view.up, 0, back);
    }
    for (float* amount : {&view.left, &view.right, &view.up, &view.down}) *amount = MoveTowards(*amount, 0, back);
    // Comes after the return, which would otherwise pull the view back from its farthest point on
    // each step.
    if (movement->lookUpTime > common->tuning.moveViewDelay)
        view.up = MoveTowards(view.up, common->tuning.moveViewMax.up, outward);
}

// Holding a side lets its time grow, pushing only the other way resets it, and a released stick
// leaves it alone. After 0.6 seconds of left, letting go keeps 0.6, while a push to the right sets
// it to 0.
void Character::TrackSteeringTime() {
    const auto track = [&](float& time, float stick, float oppositeStick) {
        if (movement->onWall) {
            time = FullResponseTime;
        } else if (stick > StickThreshold) {
            time += Step;
        } else if (oppositeStick > StickThreshold) {
            time = 0;
        }
    };
    track(movement->leftResponseTime, control->input.leftInput, control->input.rightInput);
    track(movement->rightResponseTime, control->input.rightInput, control->input.leftInput);
}

void Character::SenseLanding() {
    // A jump with a jetpack can begin with the feet still touching, which must not count as a
    // landing.
    movement->justLanded =
        !movement->onGround && Feet->Colliding && !contact->inBlackHole && !(movement->jumping && HasJetpack());
    if (!movement->justLanded) return;
    const bool agonising = life->dying && Modifiers::GetInstance().PostDeathBehavior() == PostDeathBehaviors::Agony;
    audioEvent(agonising ? "_Agony_Land" : "_Land");
    // Falling speeds are negative, so the cloud appears only for a fall faster than
    // MinSmokeVelocity.
    if (movement->lastFallSpeed < -common->tuning.MinSmokeVelocity) SpawnDustCloud();
}

void Character::SenseGround(Stride& stride) {
    CharacterGapLifter& lifter = *contact->gapLifter;
    const bool fastEnough = movement->sprinting && std::abs(stride.velocity.x) > common->tuning.minHorizontalGapSpeed;
    // The lifter's answers are read only off the ground at speed, or on it while a sprint, going on or about to start
    // in this step, may carry the character toward a gap; elsewhere its casts would go unread.
    const bool mayFloat = !Feet->Colliding && (fastEnough || !lifter.speedCheck);
    const bool mayNearGap = Feet->Colliding && (movement->sprinting || control->input.sprint);
    const bool floats = (mayFloat || mayNearGap) && lifter.CanFloat();
    // On the ground the lifter may have been asked too, but overGap needs mayFloat and so stays
    // false there.
    stride.overGap =
        floats && mayFloat && (lifter.lastCollisionDistance > InsideWallDistance || !lifter.insideWallCheck);

    // Touching a hazard does not set Colliding. Those it can no longer harm have to be given
    // ground here, or they would fall through its surface as if in the air.
    const bool beyondHarm = life->dying || life->dead || Invincible();
    const bool liftingOff = !beyondHarm && movement->jumping && HasJetpack();
    // A character not yet picked counts as grounded whatever its feet report. One that takes off
    // by jetpack leaves the ground at once, even while they still touch.
    movement->onGround = !picked || stride.overGap || (beyondHarm && Feet->CollidingHazard) ||
                         (Feet->Colliding && !contact->inBlackHole && !liftingOff);
}

// Getting onto a wall takes a push toward it or a fast arrival; staying on it takes only contact.
// That way letting go of the stick does not end a slide, while landing or crouching does.
void Character::SenseWall() {
    const bool touches = Left->CollidingWall || Right->CollidingWall;
    const bool pushes =
        (Left->CollidingWall && control->input.left > 0) || (Right->CollidingWall && control->input.right > 0);
    // Uses an older velocity because the impact may already have stopped the current one.
    const bool slammed =
        touches && std::abs(movement->velocityBeforeLast.x) > common->tuning.minHorizontalWallStickSpeed;
    const bool holds = movement->onWall ? touches : (pushes || slammed) && UpperBodyCollider->Enabled();
    const bool able = !movement->onGround && !movement->crouchingDown && !life->dying &&
                      !(control->input.jump && HasJetpack()) && !Modifiers::GetInstance().WallSlidesDisabled();

    const bool wasOnWall = std::exchange(movement->onWall, holds && able);
    if (movement->onWall != wasOnWall) audioEvent(movement->onWall ? "_WallSlideStart" : "_WallSlideStop");
}

// The flag stays set until the character falls, so brushing along a ceiling on the way up sounds
// only once.
void Character::SenseHead(const Stride& stride) {
    if (Head->Colliding) {
        if (!movement->collidingHead && !movement->crouchingDown && !contact->inBlackHole) audioEvent("_HitObject");
        movement->collidingHead = true;
    } else if (stride.velocity.y < 0) {
        movement->collidingHead = false;
    }
}

// A rise of 1.2 keeps the claws in, a fall of -2 puts them out. The dead may have them out even on
// the ground, and a crouch draws in only the upper pair.
void Character::ExtendClaws(const Stride& stride) {
    const bool out = (life->dead || !movement->onGround) && std::abs(stride.velocity.y) >= ClawSpeed;
    out ? LowerBodyCollider->EnableClaw() : LowerBodyCollider->DisableClaw();
    out && !movement->crouchingDown ? UpperBodyCollider->EnableClaw() : UpperBodyCollider->DisableClaw();
}

float Character::WindExposure() const {
    if (!movement->onGround) return 1;

    // Firm ground gives enough of a grip to stand against the wind.
    const float friction = FrictionValue();
    // Ice at -0.5 gives 1.5, more than the 1 in the air; a friction of 0 or above gives 0.
    return friction < 0 ? 1 - friction : 0;
}

float Character::FrictionValue() const {
    const Modifiers& modifiers = Modifiers::GetInstance();
    if (modifiers.Frictionless() || BoostEffect()) return modifiers.FrictionlessFrictionValue;
    // Run depends on this range: above 1, its 1 - friction would turn negative and reverse the
    // acceleration.
    return std::clamp(contact->effects.groundFrictionModifier, -1.0f, 1.0f);
}

}  // namespace brambleton
