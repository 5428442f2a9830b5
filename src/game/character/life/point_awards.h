#pragma once

#include "game/core/types/point_block_type.h"

namespace brambleton {

/// How a character earns a point of a versus match for a player, named by network number. The point is recorded only
/// when its message comes back. The match's score keeper says once, as the program starts, that it takes them.
namespace PointAwards {

void Award(PointBlockType type, int playerNumber);
void AwardWith(void (*award)(PointBlockType type, int playerNumber));

}  // namespace PointAwards

}  // namespace brambleton
