#pragma once

#include "game/core/types/point_block_type.h"

namespace brambleton {

/// One point, and whose it is. What it is worth is up to the rules at the time of asking.
struct PointBlock {
    using pointBlockType = PointBlockType;

    PointBlock(PointBlockType type, int playerNumber) : type(type), playerNumber(playerNumber) {}

    int pointValue() const;

    /// Whether it counts even in a run that gives no points.
    bool AlwaysAward() const;

    PointBlockType type;
    int playerNumber;  ///< A network number; below 1 for nobody.
};

}  // namespace brambleton
