/*
 * Starts and stops the floe's animation and sounds with the run, and looks after an optional blade
 * that has its own animator. The blade is given its speed each frame, whether or not the run is
 * on.
 */
#include "game/scenery/movers/iceberg_move.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"

namespace brambleton {

REGISTER_COMPONENT(IcebergMove);

void IcebergMove::Describe(Fields& fields) {
    MeasuringMover::Describe(fields);
    fields.Required("IcebergAnimator", animator);
    fields.Optional("BladeAnimator", BladeAnimator);
    fields.Optional("bladeSpeed", bladeSpeed);
    fields.Optional("StartSoundFXString", StartSoundFXString);
    fields.Optional("StopSoundFXString", StopSoundFXString);
}

void IcebergMove::Activate() {
    MeasuringMover::Activate();
    animator->SetBool("Moving", true);
    Audio::Post(StartSoundFXString, GetObject());
}

void IcebergMove::Reset() {
    MeasuringMover::Reset();
    animator->SetBool("Moving", false);
    Audio::Post(StopSoundFXString, GetObject());
}

void IcebergMove::Pause() {
    MeasuringMover::Pause();
    // The base class halts the floe's animator but knows nothing of the blade's. Playback speed is
    // used because OnUpdate keeps writing the "Speed" parameter during a pause.
    if (BladeAnimator) BladeAnimator->SetSpeed(0);
}

void IcebergMove::Unpause() {
    MeasuringMover::Unpause();
    if (BladeAnimator) BladeAnimator->SetSpeed(1);
}

void IcebergMove::OnUpdate() {
    if (BladeAnimator) BladeAnimator->SetFloat("Speed", bladeSpeed);
}

}  // namespace brambleton
