/*
 * Registers the component class `UpBlower`; it has no other code.
 */
#include "game/pieces/platforms/up_blower.h"

namespace brambleton {

REGISTER_COMPONENT(UpBlower);

}  // namespace brambleton
