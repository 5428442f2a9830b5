/*
 * Flips one animator bool on and off and leaves the motion to the animator, which must be set
 * because neither method tests it.
 */
#include "game/hud/scoreboards/ui_element_animation.h"

#include "engine/anim/animator.h"

namespace brambleton {

REGISTER_COMPONENT(UiElementAnimation);

void UiElementAnimation::Describe(Fields& fields) {
    fields.Required("animator", animator);
}

void UiElementAnimation::Activate() {
    animator->SetBool("Show", true);
}

void UiElementAnimation::Reset() {
    animator->SetBool("Show", false);
}

}  // namespace brambleton
