/*
 * Turns its object a little further each frame, scaling by the frame time so that the rate holds
 * at any frame rate.
 */
#include "game/scenery/movers/saw_spin.h"

namespace brambleton {

REGISTER_COMPONENT(SawSpin);

void SawSpin::Describe(Fields& fields) {
    fields.Optional("spinSpeed", spinSpeed);
}

void SawSpin::OnUpdate() {
    Object& object = GetObject();
    object.SetLocalRotation(object.LocalRotation() * FromAngle(spinSpeed * Time::Delta()));
}

}  // namespace brambleton
