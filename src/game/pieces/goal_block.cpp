/*
 * Adds an optional list of spectator positions to the fields of a placeable.
 */
#include "game/pieces/goal_block.h"

namespace brambleton {

REGISTER_COMPONENT(GoalBlock);

void GoalBlock::Describe(Fields& fields) {
    Placeable::Describe(fields);
    fields.Optional("SpectatorPositions", SpectatorPositions);
}

}  // namespace brambleton
