/*
 * Runs a blade through one bool and the speed of an animator. A derived class hands over the
 * animator and the bool with TakeAnimator; until then calls on the animator are skipped. Act
 * switches the blade on again each tick, while disabling, placement and reset switch it off.
 */
#include "game/pieces/traps/blades/animated_blade.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "game/core/rules/modifiers/modifiers.h"

namespace brambleton {

void AnimatedBlade::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Optional("SawMoveSpeed", SawMoveSpeed);
    fields.Optional("LinearSawSoundEvent", LinearSawSoundEvent);
    fields.Operation<&AnimatedBlade::activateSound>("activateSound");
}

void AnimatedBlade::TakeAnimator(Ref<Animator> animator, AnimatorId onParameter) {
    anim = animator;
    on = onParameter;
    SetOn(true);
}

void AnimatedBlade::SetOn(bool value) {
    if (anim) anim->SetBool(on, value);
}

// With a platform speed of 2 and a SawMoveSpeed of 1.5 the animation runs at 3.
float AnimatedBlade::RunningSpeed() const {
    return Modifiers::GetInstance().PlatformMoveSpeed() * SawMoveSpeed;
}

void AnimatedBlade::Act(float) {
    SetOn(true);
    // Set every tick, so that a modifier changed during the run takes effect.
    if (anim) anim->SetSpeed(RunningSpeed());
}

void AnimatedBlade::Activate() {
    ActiveBlock::Activate();
    SetOn(true);
}

void AnimatedBlade::Disable() {
    ActiveBlock::Disable();
    SetOn(false);
}

void AnimatedBlade::EnablePlacement(bool showGuides) {
    ActiveBlock::EnablePlacement(showGuides);
    SetOn(false);
}

void AnimatedBlade::Reset() {
    ActiveBlock::Reset();
    SetOn(false);
}

void AnimatedBlade::Pause() {
    ActiveBlock::Pause();
    if (anim) anim->SetSpeed(0);
}

void AnimatedBlade::Unpause() {
    ActiveBlock::Unpause();
    if (anim) anim->SetSpeed(RunningSpeed());
}

void AnimatedBlade::activateSound() {
    if (!LinearSawSoundEvent.empty()) Audio::Post(LinearSawSoundEvent, GetObject());
}

}  // namespace brambleton
