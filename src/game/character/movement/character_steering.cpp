// Sideways speed, on the ground and in the air.

#include "engine/audio/audio.h"
#include "game/character/character_common_state.h"
#include "game/character/character_control_state.h"
#include "game/character/movement/character_contact_state.h"
#include "game/character/movement/character_movement_state.h"
#include "game/character/movement/character_raycaster.h"
#include "game/character/movement/stride.h"
#include "game/core/events/control_events.h"
#include "game/core/events/game_event_manager.h"

namespace brambleton {
namespace {

constexpr float Step = Time::StepLength;

// How far the stick is pushed.
constexpr float TurnPush = 0.4f;
constexpr float LookUpSlack = 0.3f;

constexpr int SureFootedRays = 3;
constexpr float CrouchBraking = 5;  ///< Times the normal braking, except on ice.
constexpr float IcyFriction = -0.1f;
constexpr float CrawlSteps = 2;  ///< A crawl is as fast as a run is after this many steps.

}  // namespace

void Character::Run(Stride& stride) {
    // Sticky ground lowers the top speed; icy ground takes away grip.
    const float friction = stride.friction;
    // A friction of 0.5 halves both limit and grip, so acceleration drops to a quarter. At -1 the
    // limit is untouched, grip is 0.25 and the brake is 0, so the character slides on.
    const float limit = stride.topSpeed * stride.zombieScale * (friction > 0 ? 1 - friction : 1);
    const float grip = friction >= 0 ? 1 - friction : (1 + friction / 2) * (1 + friction / 2);
    const float acceleration = grip * Step * stride.stickShare * common->tuning.RunAccel * limit;
    const float brake = (friction > 0 ? 1 : 1 + friction) * common->tuning.GroundFrictionForce * Step;
    float& speed = stride.velocity.x;

    if (TurnsInPlace()) {
        // Facing needs a firmer push here than in a run, where anything above 0 counts. If both
        // sides are pushed past it, left wins.
        if (control->input.left > TurnPush || control->input.right > TurnPush)
            TurnOnGround(control->input.left > TurnPush ? -1 : 1);
        // Crawling is possible only with something overhead, which lets a crouching character get
        // out from under it. Otherwise the target is 0 and it slides to a halt.
        const float crawl = IsSomethingOverhead() ? CrawlSteps * acceleration * movement->facing : 0;
        // The step of landing is left out, so a character that lands in a crouch keeps more of its
        // speed for that step.
        const bool digsIn =
            movement->crouchingDown && !movement->justLanded && contact->effects.groundFrictionModifier > IcyFriction;
        speed = MoveTowards(speed, crawl, digsIn ? CrouchBraking * brake : brake);
    } else if ((control->input.left > 0) != (control->input.right > 0)) {
        TurnOnGround(control->input.left > 0 ? -1 : 1);
        // A reversal brakes first, to 0 at most, and gains the new acceleration in the same step.
        // Moving at -3 with a brake of 1 and an acceleration of 0.5, it goes to -2 and then to
        // -1.5.
        if (speed * movement->facing < 0) speed = MoveTowards(speed, 0, brake);
        speed += movement->facing * acceleration;
        NoteSprintKnown();
    } else {
        speed = MoveTowards(speed, 0, brake);
        // On ice the brake can be too weak to end a slow drift. PlayRunningSounds compares with
        // exactly 0, so this also lets the sounds stop.
        if (std::abs(speed) < common->tuning.StopSpeed) speed = 0;
    }
    speed = std::clamp(speed, -limit, limit);
    PlayRunningSounds(stride);
}

bool Character::TurnsInPlace() const {
    const bool stickIsUpright = control->input.left < LookUpSlack && control->input.right < LookUpSlack;
    return movement->crouchingDown || movement->dancing ||
           (movement->lookingUp && (Feet->NumberRayHits >= SureFootedRays || stickIsUpright));
}

// The new direction is stored in any case, but only a change from the opposite one flips. The
// first turn, from a facing of 0, is silent.
void Character::TurnOnGround(int direction) {
    if (std::exchange(movement->facing, direction) != -direction) return;
    AnimatorTrigger(AnimParam::FLIP);
    audioEvent("_FlipOnGround");
}

// A sprint starts only from a walk noted on an earlier call. With sprint held from rest, the first
// step sends _Move_Start and the second _Sprint_Start. Letting go of sprint sends _Move_Start
// again, as walking stayed true throughout.
void Character::PlayRunningSounds(const Stride& stride) {
    if (stride.velocity.x == 0) return StopRunningSounds();
    if (movement->walking && control->input.sprint && !std::exchange(movement->sprinting, true))
        audioEvent("_Sprint_Start");
    if (!movement->sprinting && !std::exchange(movement->walking, true)) audioEvent("_Move_Start");
    // Measured against the unscaled top speed, so sticky ground with a friction of 0.5 brings the
    // sound to at most half.
    Audio::SetParameter("Character_Move_Speed", std::abs(stride.velocity.x / stride.topSpeed), GetObject());
    if (!control->input.sprint && std::exchange(movement->sprinting, false)) {
        audioEvent("_Sprint_Stop");
        audioEvent("_Move_Start");
    }
}

// Safe to call on every step in the air: each flag is cleared as it is read, so its stop event
// goes out once.
void Character::StopRunningSounds() {
    if (std::exchange(movement->walking, false)) {
        audioEvent("_Move_Stop");
        Audio::SetParameter("Character_Move_Speed", 0, GetObject());
    }
    if (std::exchange(movement->sprinting, false)) audioEvent("_Sprint_Stop");
}

void Character::SteerInAir(Stride& stride) {
    StopRunningSounds();
    // The side held longer sets the speed limit, through the times that TrackSteeringTime keeps.
    float limit = stride.topSpeed * common->tuning.ResponseTimeModifier.Evaluate(
                                        std::max(movement->leftResponseTime, movement->rightResponseTime));
    if (BoostEffect()) limit = GetBoostLateralSpeedLimit(limit);
    limit *= stride.zombieScale;

    float& speed = stride.velocity.x;
    if (control->input.left > 0 || control->input.right > 0) {
        // Unlike on the ground, pushing both ways does not cancel out: left wins.
        SteerToward(SideOf(control->input.left > 0 ? -1 : 1),
                    Step * limit * stride.stickShare * common->tuning.RunAccel, stride);
        NoteSprintKnown();
    } else {
        // With the stick released, a slight push into the wall keeps the contact during a slide.
        // It is left out in a jump, which it would hold back.
        if (movement->onWall && !movement->jumping && Left->Colliding) speed -= common->tuning.WallSlidePressure;
        if (movement->onWall && !movement->jumping && Right->Colliding) speed += common->tuning.WallSlidePressure;
        contact->effects.airInertiaModifierL = contact->effects.airInertiaModifierR = 0;
    }
    speed = std::clamp(speed, -limit, limit);
}

void Character::SteerToward(const Side& side, float acceleration, Stride& stride) {
    // Steering one way ends the inertia still stored for the other, which would otherwise
    // strengthen a later turn back.
    side.oppositeInertia = 0;
    if (!movement->onWall) {
        if (std::exchange(movement->facing, side.direction) == -side.direction) AnimatorTrigger(AnimParam::FLIP);
    } else if (side.oppositeProbe.Colliding) {
        // It hangs on for a moment, so that a player can aim away from the wall and still jump off it.
        movement->movedFromWall = true;
        // Until the timer is full the speed stays as it was. Steering into the wall does not come
        // here and accelerates at once.
        if (movement->wallStickTimer < common->tuning.WallStickTime) return;
    }
    stride.velocity.x += side.direction * acceleration *
                         (common->tuning.AirInertia + contact->effects.airInertiaModifier + side.inertia);
}

void Character::NoteSprintKnown() const {
    if (control->input.sprint) GameEventManager::SendEvent(SprintUsedEvent{.PlayerNumber = networkNumber});
}

}  // namespace brambleton
