/*
 * Turns its object and shifts it along x each frame, choosing the direction from the limits before
 * it takes the step.
 */
#include "game/scenery/movers/saw_spin_and_move.h"

namespace brambleton {

REGISTER_COMPONENT(SawSpinAndMove);

void SawSpinAndMove::Describe(Fields& fields) {
    fields.Optional("spinSpeed", spinSpeed);
    fields.Optional("moveSpeed", moveSpeed);
    fields.Optional("goingLeft", goingLeft);
    fields.Optional("maxLeft", maxLeft);
    fields.Optional("maxRight", maxRight);
}

void SawSpinAndMove::OnUpdate() {
    Object& object = GetObject();
    object.SetLocalRotation(object.LocalRotation() * FromAngle(spinSpeed * Time::Delta()));
    const float x = object.Position().x;
    // The direction is set, not flipped, so a blade that starts far outside a limit keeps heading
    // back until it is inside.
    if (x < maxLeft) goingLeft = false;
    if (x > maxRight) goingLeft = true;
    const float step = moveSpeed * Time::Delta();
    object.SetPosition(object.Position() + Vec3(goingLeft ? -step : step, 0, 0));
}

}  // namespace brambleton
