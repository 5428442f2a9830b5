/*
 * Registers PiecePlacementCursor as a component and holds no other code.
 */
#include "game/cursors/piece_placement_cursor.h"

namespace brambleton {

REGISTER_COMPONENT(PiecePlacementCursor);

}  // namespace brambleton
