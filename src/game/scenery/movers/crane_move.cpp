/*
 * Sets an animator flag and plays a sound when the run activates the crane, and undoes both on
 * reset; the base class measures the resulting motion for the riders.
 */
#include "game/scenery/movers/crane_move.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"

namespace brambleton {

REGISTER_COMPONENT(CraneMove);

void CraneMove::Describe(Fields& fields) {
    MeasuringMover::Describe(fields);
    fields.Required("CraneAnimator", animator);
    fields.Optional("StartSoundFXString", StartSoundFXString);
    fields.Optional("StopSoundFXString", StopSoundFXString);
}

void CraneMove::Activate() {
    MeasuringMover::Activate();
    // The base class can do without an animator, but here it must be set.
    animator->SetBool("Moving", true);
    Audio::Post(StartSoundFXString, GetObject());
}

void CraneMove::Reset() {
    MeasuringMover::Reset();
    animator->SetBool("Moving", false);
    Audio::Post(StopSoundFXString, GetObject());
}

}  // namespace brambleton
