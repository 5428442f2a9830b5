#pragma once

#include <span>
#include <vector>

#include "engine/system/geometry.h"

namespace brambleton {

/// How far the signs over each character must rise so that none covers another's: a name and an idle warning over
/// animals that stand together would otherwise lie in one line and read as neither. `signs` are where each one's
/// would be unlifted, in the world; an empty one takes no room. Taken from left to right, each rises just above any
/// that it would touch and stays where it is when nothing is in its way, so one that stands alone never moves.
std::vector<float> StackOverheadSigns(std::span<const Rect> signs);

}  // namespace brambleton
