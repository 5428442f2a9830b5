/*
 * Registers the fan's class as a component under its own name.
 */
#include "game/pieces/platforms/pushers/up_blower.h"

namespace brambleton {

REGISTER_COMPONENT(UpBlower);

}  // namespace brambleton
