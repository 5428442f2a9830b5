#pragma once

#include "engine/anim/curve.h"

namespace brambleton {

class Object;

/// Slow motion. While any source is registered, time runs at the slowest scale asked for, and eases into and out of it.
/// All times are unscaled seconds. A change of scene ends it.
namespace Timekeeper {

/// A negative duration lasts until the source is removed; adding a source again restarts it. The ramp rises from 0
/// to 1.
void AddSlowMoSource(Object& source, float scale, float duration, float rampTime,
                     const Curve& slowRamp = Curve::Smooth(0, 0, 1, 1));
void RemoveSlowMoSource(Object& source);

/// While any source is paused, the time scale stays as it is.
void PauseSlowMoSource(Object& source);
void UnpauseSlowMoSource(Object& source);

bool HasSource(Object& source);
bool AnySourcePaused();

/// Also while time is easing back.
bool Slowing();

}  // namespace Timekeeper
}  // namespace brambleton
