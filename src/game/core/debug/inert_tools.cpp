/*
 * Registers three components that need no other code here.
 */
#include "game/core/debug/inert_tools.h"

namespace brambleton {

REGISTER_COMPONENT(Debugger);
REGISTER_COMPONENT(EditorRoutineRunner);
REGISTER_COMPONENT(UniqueSpriteOrder);

}  // namespace brambleton
