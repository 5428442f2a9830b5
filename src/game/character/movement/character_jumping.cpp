// Vertical speed: jumps of every kind, the jetpack and gravity.

#include "game/character/character_common_state.h"
#include "game/character/character_control_state.h"
#include "game/character/life/character_life_state.h"
#include "game/character/movement/character_contact_state.h"
#include "game/character/movement/character_movement_state.h"
#include "game/character/movement/character_raycaster.h"
#include "game/character/movement/stride.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/saves/achievements/achievement_checker.h"
#include "game/saves/profile/save_file_data.h"

namespace brambleton {
namespace {

constexpr float Step = Time::StepLength;
constexpr float WallJumpLiftShare = 0.5f;  ///< How much a piece's effect on jumps counts for a wall jump's lift.
constexpr int NimbleWallJumps = 1000;

}  // namespace

// Tries a forced jump, a take-off, an air jump, a late take-off past an edge and then the held
// button. An air jump does not end the step: with the button held, HoldJumpInAir still runs after
// it.
void Character::Jump(Stride& stride) {
    const int maxAirJumps = Modifiers::GetInstance().MaxAirJumps();
    if (movement->onGround || movement->onWall) movement->AirJumps = 0;

    // A fresh press interrupts a forced jump only while an air jump is left: with a maximum of 1
    // and none used it gets through, with 1 used the ride goes on.
    const bool breaksOut = control->input.jumpDown && movement->AirJumps < maxAirJumps;
    if (movement->forcedJump && !HasJetpack() && !breaksOut) return RideForcedJump(stride);
    if (movement->onGround) return TakeOff(stride);

    const bool airJumped = !movement->onWall && TryAirJump(stride);
    // The grace timer counts the time since the ground was left, and a jump sets it to its full
    // length, so this late take-off cannot become a second jump.
    const bool justLeftEdge = stride.velocity.y <= 0 && movement->jumpGraceTimer < common->tuning.JumpGraceTime;
    if (!airJumped && justLeftEdge) return TakeOff(stride);
    if (control->input.jump) return HoldJumpInAir(stride);

    // Letting go ends low gravity, which cuts the rise short: a tap jumps lower than a long press.
    movement->jumping = movement->loGravity = false;
    if (movement->onWall) movement->canJump = true;
    movement->PreJumpGraceTimer = 0;
}

void Character::RememberJumpPress() {
    movement->timeSinceJump = 0;
    movement->PreJumpGraceTimer = common->tuning.PreJumpGraceTime;
}

void Character::RideForcedJump(const Stride& stride) {
    if (control->input.jumpDown && movement->canJump) RememberJumpPress();
    if (control->input.jump) movement->PreJumpGraceTimer -= Step;
    // Only ends the forced ride here. The press stays remembered, so the next step can reach
    // HoldJumpInAir and make the wall jump.
    if (movement->onWall && movement->PreJumpGraceTimer > 0) {
        movement->forcedJump = movement->jumping = false;
        movement->canJump = true;
    }

    movement->timeSinceJump += Step;
    movement->AirJumpGraceTimer = MoveTowards(movement->AirJumpGraceTimer, 0, Step);
    // Low gravity lasts until the rise slows to a threshold, which depends on whether the button
    // is held.
    movement->loGravity =
        stride.velocity.y > (control->input.jump ? common->tuning.VelocityPeak : common->tuning.forcedJumpPeakVelocity);
    if (!control->input.jump) movement->canJump = true;
    // The ride is over once the character stops rising, and ordinary jump handling takes over in
    // the next step.
    if (stride.velocity.y <= 0)
        movement->loGravity = movement->forcedJump = movement->canJump = movement->jumping = false;
}

bool Character::TryAirJump(Stride& stride) {
    if (movement->AirJumps >= Modifiers::GetInstance().MaxAirJumps()) return false;
    // Shortly after a boost starts no air jump is allowed: with a limit of 0.5, a timer at 0.8
    // refuses it until it is below 0.5.
    if (contact->boostEffectTimer >= GameSettings::GetInstance().cannonAirJumpTimeOut) return false;
    movement->AirJumpGraceTimer = MoveTowards(movement->AirJumpGraceTimer, 0, Step);
    // Within the grace time after an edge the press is left to TakeOff, so it does not use up an
    // air jump.
    if (!control->input.jumpDown || movement->AirJumpGraceTimer > 0 ||
        movement->jumpGraceTimer < common->tuning.JumpGraceTime)
        return false;

    movement->AirJumpGraceTimer = common->tuning.AirJumpGraceTime;
    ++movement->AirJumps;
    Leap(stride);
    audioEvent("_Jump");
    SpawnJumpCloud(true);
    return true;
}

void Character::TakeOff(Stride& stride) {
    movement->timeSinceJump = 0;
    const bool wanted = control->input.jump || control->input.jumpDown || control->input.forceNextJump;
    // Releasing the button on the ground makes the next jump possible. A press in the very step of
    // landing does so too, or it would be lost because the last jump still counts as going on.
    if (!wanted || (movement->justLanded && control->input.jumpDown)) {
        movement->canJump = movement->loGravity = true;
        movement->jumping = false;
    }
    if (!wanted) {
        movement->PreJumpGraceTimer = 0;
        return;
    }

    // Holding the button through a landing does not bounce, as canJump is still false. A recent
    // press does: with a grace time of 0.1, one made 0.06 before landing and held has 0.04 left
    // and leaps.
    if (((!movement->jumping && CanJump()) || movement->PreJumpGraceTimer > 0) && !AffectedByImpulse()) {
        Leap(stride);
        if (std::exchange(movement->dancing, false)) audioEvent("_Dance_Stop");
        if (!control->input.forceNextJump) audioEvent("_Jump");
        SpawnJumpCloud(false);
        SpawnHoneyStickers();
    }
    // Used up after one step even if the leap was refused, and the button goes with it, so that it
    // does not count as held afterwards.
    if (control->input.forceNextJump)
        control->input.jump = control->input.jumpDown = control->input.forceNextJump = false;
}

float Character::JumpStrength() {
    return HasJetpack() ? Modifiers::GetInstance().JetpackJumpSpeedModifier : 1;
}

void Character::Leap(Stride& stride) {
    const Modifiers& modifiers = Modifiers::GetInstance();
    const float vigour = isZombie ? modifiers.zombificationJumpSpeedMultiplier : 1;
    const float takeOffSpeed = vigour * modifiers.JumpSpeed() * modifiers.CharacterSizeSpeedMultiplier() *
                               (1 + contact->effects.jumpForceModifier) * JumpStrength();
    // Cancels a fall but keeps a rise: with a take-off speed of 10, falling at 4 gives 10 and
    // rising at 3 gives 13.
    stride.velocity.y = std::max(stride.velocity.y, 0.0f) + takeOffSpeed;
    movement->jumping = movement->loGravity = true;
    movement->canJump = false;
    movement->PreJumpGraceTimer = 0;
    if (SaveFileData* save = LocalSave()) save->IncrementStat(Stats::Jumps);
}

void Character::HoldJumpInAir(Stride& stride) {
    const Modifiers& modifiers = Modifiers::GetInstance();
    // A press that cannot be used yet is kept for a short time, for a wall or the ground to turn
    // into a jump.
    if (control->input.jumpDown && !movement->jumping) RememberJumpPress();
    movement->PreJumpGraceTimer -= Step;
    if (movement->jumping) movement->timeSinceJump += Step;

    Vec2& velocity = stride.velocity;
    if (HasJetpack()) {
        movement->loGravity = false;
        movement->jumping = true;
        // The forced sideways speed needs a direction, so a character that faces neither way takes
        // the side its art shows.
        if (movement->facing == 0) movement->facing = movement->flipSpriteX;
        velocity.y += modifiers.jetpackThrust * modifiers.jetpackVelocityModifier.Evaluate(velocity.y) * Step;
        velocity.x += modifiers.JetpackHorizontalForcedSpeed * movement->facing * Step;
    } else {
        movement->loGravity = velocity.y > common->tuning.VelocityPeak;
        if (!movement->loGravity) movement->jumping = false;
    }

    // With wall slides disabled, the side probes also count as a wall, so that wall jumps still
    // work.
    const bool atWall =
        movement->onWall || (modifiers.WallSlidesDisabled() && (Left->CollidingWall || Right->CollidingWall));
    if (atWall && movement->PreJumpGraceTimer > 0 && !modifiers.WallJumpsDisabled()) WallJump(stride);
}

void Character::WallJump(Stride& stride) {
    const Modifiers& modifiers = Modifiers::GetInstance();
    movement->canJump = movement->loGravity = false;
    movement->jumping = true;
    movement->PreJumpGraceTimer = 0;

    float push = (1 + contact->effects.jumpForceModifier) * common->tuning.RunSpeed *
                 modifiers.WallJumpHorizontalPush() * stride.sprintScale * stride.zombieScale;
    if (HasJetpack()) push *= modifiers.JetpackWallJumpSpeedModifier;
    // A jump modifier of 0.4 raises the sideways push by 40 percent but the lift only by 20.
    const float lift = modifiers.WallJumpVerticalPush() * (1 + WallJumpLiftShare * contact->effects.jumpForceModifier);
    // Replaces the old velocity, so falling fast does not weaken the jump.
    stride.velocity = {0, lift * JumpStrength()};

    // Each touched wall pushes away from itself. Between two walls the pushes cancel out and the
    // jump goes straight up.
    for (const Side& wall : {SideOf(-1), SideOf(1)}) {
        if (!wall.probe.Colliding) continue;
        movement->wallJumpThisFrame = true;
        movement->facing = wall.stick != 0 ? wall.direction : -wall.direction;
        // The side's inertia is a reference into the piece effects, so this outlasts the loop,
        // until TrackGroundAndWall clears it on the next ground or wall.
        if (wall.stick != 0) wall.inertia = common->tuning.WallJumpInertiaModifier;
        stride.velocity.x -= wall.direction * push;
        SpawnWallJumpCloud(wall.direction > 0);
    }
    audioEvent("_WallJump");
    SpawnHoneyStickers();
    CountWallJump();
}

void Character::CountWallJump() {
    SaveFileData* save = LocalSave();
    if (!save) return;
    save->IncrementStat(Stats::WallJumps);
    if (save->GetStat(Stats::WallJumps).count == NimbleWallJumps) {
        AchievementChecker::Instance().Neat_and_Nimble_AchievementChecks(*save);
    }
}

float Character::Fall(float verticalSpeed) {
    if (Sitting || Ready) return 0;
    const bool jetpack = HasJetpack();
    float factor = GravityFactor(verticalSpeed);
    if (jetpack ? succeeding : life->dying) factor = common->tuning.loGravityModDead;
    // A firing jetpack gets no gravity here, since HoldJumpInAir has already added its thrust.
    const bool flying = jetpack && movement->jumping && !life->dying && !succeeding;
    if (!flying) verticalSpeed -= Step * factor * GetGravityModifier() * (1 + contact->effects.gravityModifier);

    if (!movement->onWall) {
        verticalSpeed = std::max(verticalSpeed, -common->tuning.FallTerminalVelocity);
    } else if (const float limit = WallSlideLimit(); verticalSpeed < limit) {
        // Friction slows a fast fall towards the slide limit bit by bit instead of stopping it at
        // once.
        verticalSpeed = MoveTowards(verticalSpeed, limit, common->tuning.WallFrictionForce * Step);
    }
    // Added after the limits, so a support that moves down can carry the character faster than its
    // own terminal velocity.
    return verticalSpeed + CarriedMotion().y;
}

float Character::GravityFactor(float verticalSpeed) {
    const float transition = common->tuning.JumpCapTransitionTime.Evaluate(movement->timeSinceJump);
    // Held at 0 during low gravity and counted up afterwards, so gravity blends in: 0.1 into a
    // transition of 0.2 is halfway between the low and the full factor.
    movement->gravityTransitionTime =
        movement->loGravity ? 0 : MoveTowards(movement->gravityTransitionTime, transition, Step);

    if (movement->onGround && !movement->jumping) {
        if (contact->effects.All().empty()) return common->tuning.GravityModOnGround;
        // With piece effects present, gravity does not add to a downward speed on the ground.
        return verticalSpeed < 0 ? 0 : 1;
    }
    // A character that went over an edge with its jump unused gets the curve's value for speed 0,
    // however fast it falls.
    const bool followsSpeed = movement->jumping || movement->onWall || !CanJump();
    const float full = common->tuning.GravityCurve.Evaluate(followsSpeed ? verticalSpeed : 0);
    return Lerp(common->tuning.loGravityMod, full, InverseLerp(0, transition, movement->gravityTransitionTime));
}

float Character::WallSlideLimit() const {
    float speed = common->tuning.SlideTerminalVelocity;
    if (control->input.down == 0) speed = Lerp(speed, common->tuning.SlowSlideTerminalVelocity, control->input.up);
    if (control->input.up == 0) speed = Lerp(speed, common->tuning.FastSlideTerminalVelocity, control->input.down);
    // With a slide speed of 4, a friction modifier of 0.5 gives -2, 1 holds the character still on
    // the wall, and -1 doubles the speed to -8.
    return -speed * (1 - std::clamp(contact->effects.wallFrictionModifier, -1.0f, 1.0f));
}

}  // namespace brambleton
