/*
 * Swings the axe through the animator's On bool and sets RotateLocked back to no rotation each
 * frame, which undoes the turn it takes from its parents.
 */
#include "game/pieces/traps/blades/swinging_axe.h"

#include "engine/anim/animator.h"

namespace brambleton {

REGISTER_COMPONENT(SwingingAxe);

void SwingingAxe::Describe(Fields& fields) {
    AnimatedBlade::Describe(fields);
    fields.Optional("RotateLocked", RotateLocked);
}

void SwingingAxe::OnCreate() {
    AnimatedBlade::OnCreate();
    TakeAnimator(FindInChildren<Animator>(), "On");
}

void SwingingAxe::OnUpdate() {
    if (RotateLocked) RotateLocked->SetRotation(NoRotation);
}

}  // namespace brambleton
