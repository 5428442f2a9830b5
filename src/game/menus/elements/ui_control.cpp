#include "game/menus/elements/ui_control.h"

namespace brambleton {

REGISTER_COMPONENT(UIControl);
REGISTER_COMPONENT(UIBackground);
REGISTER_COMPONENT(UITransition);

}  // namespace brambleton
