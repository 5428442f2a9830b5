#pragma once

#include "engine/anim/curve.h"
#include "engine/system/math/math.h"
#include "game/character/movement/view_direction.h"

namespace brambleton {

/// The part of the tuning that a character can take over from another. Speeds are in units per second, times in
/// seconds.
struct SharedCharacterTuning {
    void Describe(Fields& fields);

    // Running and steering
    float RunSpeed = 0;
    float RunAccel = 0;   ///< Top speeds gained per second.
    float StopSpeed = 0;  ///< Below it a braking character stands still.
    float GroundFrictionForce = 0;
    float AirInertia = 0;        ///< The share of the acceleration that is left in the air.
    Curve ResponseTimeModifier;  ///< Share of the air speed, by how long the direction has been held.
    Vec2 VMax;
    Vec2 boostVMax;
    float crouchStandupDelay = 0;

    // Jumping and falling
    float JumpGraceTime = 0;           ///< How long after leaving an edge a jump still counts.
    float PreJumpGraceTime = 0;        ///< How long a press in the air waits for the ground or a wall.
    float VelocityPeak = 0;            ///< A held jump floats until it rises no faster than this.
    float forcedJumpPeakVelocity = 0;  ///< The same for a launch, while jump is not held.
    Curve JumpCapTransitionTime;       ///< How long full gravity takes to return, by the time since the jump.
    Curve GravityCurve;                ///< Factor of gravity, by vertical speed.
    float loGravityMod = 0;            ///< Factor of gravity while floating.
    float loGravityModDead = 0;
    float GravityModOnGround = 0;
    float FallTerminalVelocity = 0;

    // Walls
    float WallFrictionForce = 0;
    float SlideTerminalVelocity = 0;
    float FastSlideTerminalVelocity = 0;
    float SlowSlideTerminalVelocity = 0;
    float WallStickTime = 0;            ///< How long steering away takes to let go.
    float WallJumpInertiaModifier = 0;  ///< Added to `AirInertia` toward the wall just jumped off.
    float WallSlidePressure = 0;
    float minHorizontalWallStickSpeed = 0;  ///< Any faster, and it sticks without being steered at the wall.

    // Dying
    float minDeathDelay = 0;
    float maxDeathDelay = 0;
    float freezeDeath = 0;
    float deathSettleTimeMax = 0;
    float fallingDeathSpeedUpAmount = 0;
    float boringDeathTimerLimit = 0;

    // Looking ahead
    ViewDirection moveViewMax;
    float moveViewDelay = 0;
    float moveViewSpeed = 0;
    float moveViewSpeedReturn = 0;
};

/// How a character handles: the `tuning` record of its template.
struct CharacterTuning : SharedCharacterTuning {
    void Describe(Fields& fields);

    Curve analogueModifier;  ///< Share of the acceleration, by how far the stick is pushed.
    float AirJumpGraceTime = 0.1f;
    float minHorizontalGapSpeed = 2;
    float MinSmokeVelocity = 0;  ///< A softer landing raises no dust.
    float DEATHFORCE = 0;
    Vec2 deathLimpForce{3, 13};
};

}  // namespace brambleton
