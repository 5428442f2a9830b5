/*
 * Ties the tuning fields to the names under which a record gives them. The shared part is
 * described by itself, and CharacterTuning adds its own fields on top of it. The names are plain
 * strings, so renaming a member here does not rename it in the data.
 */
#include "game/character/character_tuning.h"

#include "engine/assets/fields.h"

namespace brambleton {

void ViewDirection::Describe(Fields& fields) {
    fields.Optional("left", left);
    fields.Optional("right", right);
    fields.Optional("up", up);
    fields.Optional("down", down);
}

// A field added to the struct needs a line here as well, or it keeps its default whatever the
// record says.
void SharedCharacterTuning::Describe(Fields& fields) {
    fields.Optional("RunSpeed", RunSpeed);
    fields.Optional("RunAccel", RunAccel);
    fields.Optional("StopSpeed", StopSpeed);
    fields.Optional("GroundFrictionForce", GroundFrictionForce);
    fields.Optional("AirInertia", AirInertia);
    fields.Optional("ResponseTimeModifier", ResponseTimeModifier);
    fields.Optional("VMax", VMax);
    fields.Optional("boostVMax", boostVMax);
    fields.Optional("crouchStandupDelay", crouchStandupDelay);

    fields.Optional("JumpGraceTime", JumpGraceTime);
    fields.Optional("PreJumpGraceTime", PreJumpGraceTime);
    fields.Optional("VelocityPeak", VelocityPeak);
    fields.Optional("forcedJumpPeakVelocity", forcedJumpPeakVelocity);
    fields.Optional("JumpCapTransitionTime", JumpCapTransitionTime);
    fields.Optional("GravityCurve", GravityCurve);
    fields.Optional("loGravityMod", loGravityMod);
    fields.Optional("loGravityModDead", loGravityModDead);
    fields.Optional("GravityModOnGround", GravityModOnGround);
    fields.Optional("FallTerminalVelocity", FallTerminalVelocity);

    fields.Optional("WallFrictionForce", WallFrictionForce);
    fields.Optional("SlideTerminalVelocity", SlideTerminalVelocity);
    fields.Optional("FastSlideTerminalVelocity", FastSlideTerminalVelocity);
    fields.Optional("SlowSlideTerminalVelocity", SlowSlideTerminalVelocity);
    fields.Optional("WallStickTime", WallStickTime);
    fields.Optional("WallJumpInertiaModifier", WallJumpInertiaModifier);
    fields.Optional("WallSlidePressure", WallSlidePressure);
    fields.Optional("minHorizontalWallStickSpeed", minHorizontalWallStickSpeed);

    // UpdateDying declares a body dead after `minDeathDelay` if it has also settled, and after
    // `maxDeathDelay` in any case.
    fields.Optional("minDeathDelay", minDeathDelay);
    fields.Optional("maxDeathDelay", maxDeathDelay);
    fields.Optional("freezeDeath", freezeDeath);
    fields.Optional("deathSettleTimeMax", deathSettleTimeMax);
    // The value at which the death timer starts for a death in a pit, which shortens the wait by
    // as much.
    fields.Optional("fallingDeathSpeedUpAmount", fallingDeathSpeedUpAmount);
    fields.Optional("boringDeathTimerLimit", boringDeathTimerLimit);

    fields.Optional("moveViewMax", moveViewMax);
    fields.Optional("moveViewDelay", moveViewDelay);
    fields.Optional("moveViewSpeed", moveViewSpeed);
    fields.Optional("moveViewSpeedReturn", moveViewSpeedReturn);
}

// Describe is not virtual and this one hides that of the base, so the shared fields are described
// only because of the explicit call.
void CharacterTuning::Describe(Fields& fields) {
    SharedCharacterTuning::Describe(fields);
    fields.Optional("analogueModifier", analogueModifier);
    fields.Optional("AirJumpGraceTime", AirJumpGraceTime);
    fields.Optional("minHorizontalGapSpeed", minHorizontalGapSpeed);
    fields.Optional("MinSmokeVelocity", MinSmokeVelocity);
    fields.Optional("DEATHFORCE", DEATHFORCE);
    // `x` is the sideways reach of a hop in agony and `y` its upward push. Like `AirJumpGraceTime`
    // and `minHorizontalGapSpeed`, it has a default other than zero.
    fields.Optional("deathLimpForce", deathLimpForce);
}

}  // namespace brambleton
