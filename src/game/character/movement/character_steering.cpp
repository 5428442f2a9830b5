// Sideways speed, on the ground and in the air.

#include "engine/audio/audio.h"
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
    const float limit = stride.topSpeed * stride.zombieScale * (friction > 0 ? 1 - friction : 1);
    const float grip = friction >= 0 ? 1 - friction : (1 + friction / 2) * (1 + friction / 2);
    const float acceleration = grip * Step * stride.stickShare * tuning.RunAccel * limit;
    const float brake = (friction > 0 ? 1 : 1 + friction) * tuning.GroundFrictionForce * Step;
    float& speed = stride.velocity.x;

    if (TurnsInPlace()) {
        if (input.left > TurnPush || input.right > TurnPush) TurnOnGround(input.left > TurnPush ? -1 : 1);
        const float crawl = IsSomethingOverhead() ? CrawlSteps * acceleration * facing : 0;
        const bool digsIn = crouchingDown && !justLanded && effects.groundFrictionModifier > IcyFriction;
        speed = MoveTowards(speed, crawl, digsIn ? CrouchBraking * brake : brake);
    } else if ((input.left > 0) != (input.right > 0)) {
        TurnOnGround(input.left > 0 ? -1 : 1);
        if (speed * facing < 0) speed = MoveTowards(speed, 0, brake);
        speed += facing * acceleration;
        NoteSprintKnown();
    } else {
        speed = MoveTowards(speed, 0, brake);
        if (std::abs(speed) < tuning.StopSpeed) speed = 0;
    }
    speed = std::clamp(speed, -limit, limit);
    PlayRunningSounds(stride);
}

bool Character::TurnsInPlace() const {
    const bool stickIsUpright = input.left < LookUpSlack && input.right < LookUpSlack;
    return crouchingDown || dancing || (lookingUp && (Feet->NumberRayHits >= SureFootedRays || stickIsUpright));
}

void Character::TurnOnGround(int direction) {
    if (std::exchange(facing, direction) != -direction) return;
    AnimatorTrigger(AnimParam::FLIP);
    audioEvent("_FlipOnGround");
}

void Character::PlayRunningSounds(const Stride& stride) {
    if (stride.velocity.x == 0) return StopRunningSounds();
    if (walking && input.sprint && !std::exchange(sprinting, true)) audioEvent("_Sprint_Start");
    if (!sprinting && !std::exchange(walking, true)) audioEvent("_Move_Start");
    Audio::SetParameter("Character_Move_Speed", std::abs(stride.velocity.x / stride.topSpeed), GetObject());
    if (!input.sprint && std::exchange(sprinting, false)) {
        audioEvent("_Sprint_Stop");
        audioEvent("_Move_Start");
    }
}

void Character::StopRunningSounds() {
    if (std::exchange(walking, false)) {
        audioEvent("_Move_Stop");
        Audio::SetParameter("Character_Move_Speed", 0, GetObject());
    }
    if (std::exchange(sprinting, false)) audioEvent("_Sprint_Stop");
}

void Character::SteerInAir(Stride& stride) {
    StopRunningSounds();
    float limit = stride.topSpeed * tuning.ResponseTimeModifier.Evaluate(std::max(leftResponseTime, rightResponseTime));
    if (BoostEffect()) limit = GetBoostLateralSpeedLimit(limit);
    limit *= stride.zombieScale;

    float& speed = stride.velocity.x;
    if (input.left > 0 || input.right > 0) {
        SteerToward(SideOf(input.left > 0 ? -1 : 1), Step * limit * stride.stickShare * tuning.RunAccel, stride);
        NoteSprintKnown();
    } else {
        if (onWall && !jumping && Left->Colliding) speed -= tuning.WallSlidePressure;
        if (onWall && !jumping && Right->Colliding) speed += tuning.WallSlidePressure;
        effects.airInertiaModifierL = effects.airInertiaModifierR = 0;
    }
    speed = std::clamp(speed, -limit, limit);
}

void Character::SteerToward(const Side& side, float acceleration, Stride& stride) {
    side.oppositeInertia = 0;
    if (!onWall) {
        if (std::exchange(facing, side.direction) == -side.direction) AnimatorTrigger(AnimParam::FLIP);
    } else if (side.oppositeProbe.Colliding) {
        // It hangs on for a moment, so that a player can aim away from the wall and still jump off it.
        movedFromWall = true;
        if (wallStickTimer < tuning.WallStickTime) return;
    }
    stride.velocity.x +=
        side.direction * acceleration * (tuning.AirInertia + effects.airInertiaModifier + side.inertia);
}

void Character::NoteSprintKnown() const {
    if (input.sprint) GameEventManager::SendEvent(SprintUsedEvent{.PlayerNumber = networkNumber});
}

}  // namespace brambleton
