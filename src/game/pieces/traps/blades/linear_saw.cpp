/*
 * Drives the saw through the animator's SawOn bool, and hides or shows the blade's sprites as the
 * piece is disabled or enabled.
 */
#include "game/pieces/traps/blades/linear_saw.h"

#include "engine/anim/animator.h"
#include "engine/render/sprite.h"

namespace brambleton {

REGISTER_COMPONENT(LinearSaw);

void LinearSaw::Describe(Fields& fields) {
    AnimatedBlade::Describe(fields);
    fields.Optional("Spinner", Spinner);
}

void LinearSaw::OnCreate() {
    AnimatedBlade::OnCreate();
    TakeAnimator(Find<Animator>(), "SawOn");
}

void LinearSaw::Disable() {
    AnimatedBlade::Disable();
    ShowBlade(false);
}

void LinearSaw::Enable() {
    AnimatedBlade::Enable();
    ShowBlade(true);
}

void LinearSaw::Reset() {
    if (anim) anim->SetTrigger("Reset");
    AnimatedBlade::Reset();
}

void LinearSaw::ShowBlade(bool show) {
    if (!Spinner) return;
    // Inactive children are included, so that a sprite under a switched-off object does not come
    // back in the wrong state.
    for (const Ref<Sprite>& sprite : Spinner->FindAllInChildren<Sprite>(Inactive::Include)) sprite->SetEnabled(show);
}

}  // namespace brambleton
