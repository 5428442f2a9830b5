/*
 * Two components that pass their settings to animator parameters: one writes a random value once
 * at the start, the other writes its phase and rate whenever it is shown.
 */
#include "game/stage/decoration/animator_offsets.h"

#include "engine/anim/animator.h"
#include "engine/system/math/random.h"

namespace brambleton {

REGISTER_COMPONENT(OffsetAnimation);
REGISTER_COMPONENT(FlashOffsetSpeed);

void OffsetAnimation::Describe(Fields& fields) {
    fields.Required("animator", animator);
    fields.Optional("minOffset", minOffset);
    fields.Optional("maxOffset", maxOffset);
}

void OffsetAnimation::OnStart() {
    animator->SetFloat("RandomOffset", Random().Range(minOffset, maxOffset));
}

void FlashOffsetSpeed::Describe(Fields& fields) {
    fields.Optional("Offset", Offset);
    fields.Optional("Speed", Speed);
    fields.Operation<&FlashOffsetSpeed::Show>("Show");
}

void FlashOffsetSpeed::Show(bool show) {
    Animator& animator = *Find<Animator>();
    animator.SetBool("Show", show);
    // Hiding leaves the last Offset and Speed in the animator.
    if (!show) return;
    animator.SetFloat("Offset", Offset);
    // Seconds per flash become flashes per second: 0.5 is passed on as 2.
    animator.SetFloat("Speed", 1 / Speed);
}

}  // namespace brambleton
