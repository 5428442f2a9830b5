/*
 * Registers the control component, whose whole behaviour is inline in its header.
 */
#include "game/menus/elements/ui_control.h"

namespace brambleton {

REGISTER_COMPONENT(UIControl);

}  // namespace brambleton
