/*
 * Registers a component that carries a single flag.
 */
#include "game/stage/effects/drown_component.h"

namespace brambleton {

REGISTER_COMPONENT(DrownComponent);

}  // namespace brambleton
