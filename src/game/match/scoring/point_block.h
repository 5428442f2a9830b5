#pragma once

#include "game/match/scoring/point_block_type.h"

namespace brambleton {

/// One point, and whose it is.
struct PointBlock {
    PointBlock(PointBlockType type, int playerNumber) : type(type), playerNumber(playerNumber) {}

    PointBlockType type;
    int playerNumber;
};

}  // namespace brambleton
