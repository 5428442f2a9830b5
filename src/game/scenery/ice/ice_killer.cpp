/*
 * Destroys the object named by iceCube on a collision; with none set, nothing happens.
 */
#include "game/scenery/ice/ice_killer.h"

namespace brambleton {

REGISTER_COMPONENT(IceKiller);

void IceKiller::Describe(Fields& fields) {
    fields.Optional("iceCube", iceCube);
}

void IceKiller::OnCollisionEnter(const Collision&) {
    if (iceCube) iceCube->Destroy();
}

}  // namespace brambleton
