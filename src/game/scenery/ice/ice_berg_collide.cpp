/*
 * Registers a component that has no data or behaviour.
 */
#include "game/scenery/ice/ice_berg_collide.h"

namespace brambleton {

REGISTER_COMPONENT(IceBergCollide);

}  // namespace brambleton
