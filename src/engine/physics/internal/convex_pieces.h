#pragma once

#include <vector>

#include "engine/system/math/math.h"

namespace brambleton {

/// Cuts a loop into convex, counter-clockwise pieces that each fit a `ConvexShape`. Throws if it is no simple polygon.
std::vector<std::vector<Vec2>> ConvexPieces(std::vector<Vec2> loop);

}  // namespace brambleton
