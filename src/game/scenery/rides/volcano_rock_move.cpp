/*
 * Adds an animation bool and a start or stop sound to what MeasuringMover does on Activate and
 * Reset.
 */
#include "game/scenery/rides/volcano_rock_move.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"

namespace brambleton {

REGISTER_COMPONENT(VolcanoRockMove);

void VolcanoRockMove::Describe(Fields& fields) {
    MeasuringMover::Describe(fields);
    // The scene has to name the animator by this key, which differs from the class name; Activate
    // and Reset use it without a null check.
    fields.Required("IcebergAnimator", animator);
}

void VolcanoRockMove::Activate() {
    MeasuringMover::Activate();
    animator->SetBool("Moving", true);
    Audio::Post("SFX_Level_Iceberg_Boat_Start", GetObject());
}

void VolcanoRockMove::Reset() {
    MeasuringMover::Reset();
    animator->SetBool("Moving", false);
    Audio::Post("SFX_Level_Iceberg_Boat_Stop", GetObject());
}

}  // namespace brambleton
