// Vertical speed: jumps of every kind, the jetpack and gravity.

#include "game/character/movement/character_raycaster.h"
#include "game/character/movement/stride.h"
#include "game/core/rules/game_settings.h"
#include "game/core/rules/modifiers.h"
#include "game/saves/achievements/achievement_checker.h"
#include "game/saves/profile/save_file_data.h"

namespace brambleton {
namespace {

constexpr float Step = Time::StepLength;
constexpr float WallJumpLiftShare = 0.5f;  ///< How much a piece's effect on jumps counts for a wall jump's lift.
constexpr int NimbleWallJumps = 1000;

}  // namespace

void Character::Jump(Stride& stride) {
    const int maxAirJumps = Modifiers::GetInstance().MaxAirJumps();
    if (onGround || onWall) AirJumps = 0;

    const bool breaksOut = input.jumpDown && AirJumps < maxAirJumps;
    if (forcedJump && !HasJetpack() && !breaksOut) return RideForcedJump(stride);
    if (onGround) return TakeOff(stride);

    const bool airJumped = !onWall && TryAirJump(stride);
    const bool justLeftEdge = stride.velocity.y <= 0 && jumpGraceTimer < tuning.JumpGraceTime;
    if (!airJumped && justLeftEdge) return TakeOff(stride);
    if (input.jump) return HoldJumpInAir(stride);

    jumping = loGravity = false;
    if (onWall) canJump = true;
    PreJumpGraceTimer = 0;
}

void Character::RememberJumpPress() {
    timeSinceJump = 0;
    PreJumpGraceTimer = tuning.PreJumpGraceTime;
}

void Character::RideForcedJump(const Stride& stride) {
    if (input.jumpDown && canJump) RememberJumpPress();
    if (input.jump) PreJumpGraceTimer -= Step;
    if (onWall && PreJumpGraceTimer > 0) {
        forcedJump = jumping = false;
        canJump = true;
    }

    timeSinceJump += Step;
    AirJumpGraceTimer = MoveTowards(AirJumpGraceTimer, 0, Step);
    loGravity = stride.velocity.y > (input.jump ? tuning.VelocityPeak : tuning.forcedJumpPeakVelocity);
    if (!input.jump) canJump = true;
    if (stride.velocity.y <= 0) loGravity = forcedJump = canJump = jumping = false;
}

bool Character::TryAirJump(Stride& stride) {
    if (AirJumps >= Modifiers::GetInstance().MaxAirJumps()) return false;
    if (boostEffectTimer >= GameSettings::GetInstance().cannonAirJumpTimeOut) return false;
    AirJumpGraceTimer = MoveTowards(AirJumpGraceTimer, 0, Step);
    if (!input.jumpDown || AirJumpGraceTimer > 0 || jumpGraceTimer < tuning.JumpGraceTime) return false;

    AirJumpGraceTimer = tuning.AirJumpGraceTime;
    ++AirJumps;
    Leap(stride);
    audioEvent("_Jump");
    SpawnJumpCloud(true);
    return true;
}

void Character::TakeOff(Stride& stride) {
    timeSinceJump = 0;
    const bool wanted = input.jump || input.jumpDown || input.forceNextJump;
    if (!wanted || (justLanded && input.jumpDown)) {
        canJump = loGravity = true;
        jumping = false;
    }
    if (!wanted) {
        PreJumpGraceTimer = 0;
        return;
    }

    if (((!jumping && CanJump()) || PreJumpGraceTimer > 0) && !AffectedByImpulse()) {
        Leap(stride);
        if (std::exchange(dancing, false)) audioEvent("_Dance_Stop");
        if (!input.forceNextJump) audioEvent("_Jump");
        SpawnJumpCloud(false);
        SpawnHoneyStickers();
    }
    if (input.forceNextJump) input.jump = input.jumpDown = input.forceNextJump = false;
}

float Character::JumpStrength() {
    return HasJetpack() ? Modifiers::GetInstance().JetpackJumpSpeedModifier : 1;
}

void Character::Leap(Stride& stride) {
    const Modifiers& modifiers = Modifiers::GetInstance();
    const float vigour = isZombie ? modifiers.zombificationJumpSpeedMultiplier : 1;
    const float takeOffSpeed = vigour * modifiers.JumpSpeed() * modifiers.CharacterSizeSpeedMultiplier() *
                               (1 + effects.jumpForceModifier) * JumpStrength();
    stride.velocity.y = std::max(stride.velocity.y, 0.0f) + takeOffSpeed;
    jumping = loGravity = true;
    canJump = false;
    PreJumpGraceTimer = 0;
    if (SaveFileData* save = LocalSave()) save->IncrementStat(Stats::Jumps);
}

void Character::HoldJumpInAir(Stride& stride) {
    const Modifiers& modifiers = Modifiers::GetInstance();
    if (input.jumpDown && !jumping) RememberJumpPress();
    PreJumpGraceTimer -= Step;
    if (jumping) timeSinceJump += Step;

    Vec2& velocity = stride.velocity;
    if (HasJetpack()) {
        loGravity = false;
        jumping = true;
        if (facing == 0) facing = flipSpriteX;
        velocity.y += modifiers.jetpackThrust * modifiers.jetpackVelocityModifier.Evaluate(velocity.y) * Step;
        velocity.x += modifiers.JetpackHorizontalForcedSpeed * facing * Step;
    } else {
        loGravity = velocity.y > tuning.VelocityPeak;
        if (!loGravity) jumping = false;
    }

    const bool atWall = onWall || (modifiers.WallSlidesDisabled() && (Left->CollidingWall || Right->CollidingWall));
    if (atWall && PreJumpGraceTimer > 0 && !modifiers.WallJumpsDisabled()) WallJump(stride);
}

void Character::WallJump(Stride& stride) {
    const Modifiers& modifiers = Modifiers::GetInstance();
    canJump = loGravity = false;
    jumping = true;
    PreJumpGraceTimer = 0;

    float push = (1 + effects.jumpForceModifier) * tuning.RunSpeed * modifiers.WallJumpHorizontalPush() *
                 stride.sprintScale * stride.zombieScale;
    if (HasJetpack()) push *= modifiers.JetpackWallJumpSpeedModifier;
    const float lift = modifiers.WallJumpVerticalPush() * (1 + WallJumpLiftShare * effects.jumpForceModifier);
    stride.velocity = {0, lift * JumpStrength()};

    for (const Side& wall : {SideOf(-1), SideOf(1)}) {
        if (!wall.probe.Colliding) continue;
        wallJumpThisFrame = true;
        facing = wall.stick != 0 ? wall.direction : -wall.direction;
        if (wall.stick != 0) wall.inertia = tuning.WallJumpInertiaModifier;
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
    if (jetpack ? succeeding : dying) factor = tuning.loGravityModDead;
    const bool flying = jetpack && jumping && !dying && !succeeding;
    if (!flying) verticalSpeed -= Step * factor * GetGravityModifier() * (1 + effects.gravityModifier);

    if (!onWall) {
        verticalSpeed = std::max(verticalSpeed, -tuning.FallTerminalVelocity);
    } else if (const float limit = WallSlideLimit(); verticalSpeed < limit) {
        verticalSpeed = MoveTowards(verticalSpeed, limit, tuning.WallFrictionForce * Step);
    }
    return verticalSpeed + CarriedMotion().y;
}

float Character::GravityFactor(float verticalSpeed) {
    const float transition = tuning.JumpCapTransitionTime.Evaluate(timeSinceJump);
    gravityTransitionTime = loGravity ? 0 : MoveTowards(gravityTransitionTime, transition, Step);

    if (onGround && !jumping) {
        if (effects.All().empty()) return tuning.GravityModOnGround;
        return verticalSpeed < 0 ? 0 : 1;
    }
    const bool followsSpeed = jumping || onWall || !CanJump();
    const float full = tuning.GravityCurve.Evaluate(followsSpeed ? verticalSpeed : 0);
    return Lerp(tuning.loGravityMod, full, InverseLerp(0, transition, gravityTransitionTime));
}

float Character::WallSlideLimit() const {
    float speed = tuning.SlideTerminalVelocity;
    if (input.down == 0) speed = Lerp(speed, tuning.SlowSlideTerminalVelocity, input.up);
    if (input.up == 0) speed = Lerp(speed, tuning.FastSlideTerminalVelocity, input.down);
    return -speed * (1 - std::clamp(effects.wallFrictionModifier, -1.0f, 1.0f));
}

}  // namespace brambleton
