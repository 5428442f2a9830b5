/*
 * Leaves the boulder's motion to an animator, which gets one trigger to start the trap and another
 * to go back, and whose playback speed follows the pause. Without an animator the base block's
 * behaviour and the stop sound remain.
 */
#include "game/scenery/movers/boulder.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"

namespace brambleton {

REGISTER_COMPONENT(Boulder);

void Boulder::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Optional("animator", animator);
    fields.Operation<&Boulder::playBounceSound>("playBounceSound");
}

void Boulder::OnCreate() {
    ActiveBlock::OnCreate();
    if (!animator) animator = FindInChildren<Animator>();
}

void Boulder::TriggerTrap() {
    if (animator) animator->SetTrigger("Trap");
}

void Boulder::Reset() {
    ActiveBlock::Reset();
    if (animator) animator->SetTrigger("Reset");
    // The stop sound is posted on any reset, whether or not the trap was sprung.
    Audio::Post("SFX_Level_Jungle_RockWheel_Stop", GetObject());
}

void Boulder::Pause() {
    ActiveBlock::Pause();
    if (animator) animator->SetSpeed(0);
}

void Boulder::Unpause() {
    ActiveBlock::Unpause();
    if (animator) animator->SetSpeed(1);
}

}  // namespace brambleton
