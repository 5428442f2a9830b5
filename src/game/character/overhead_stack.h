#pragma once

#include <span>

#include "engine/system/math/geometry.h"

namespace brambleton {

/// How far the signs over each character must rise so that none covers another's: a name and an idle warning over
/// animals that stand together would otherwise lie in one line and read as neither. `signs` are where each one's
/// would be unlifted, in the world; an empty one takes no room. Taken from left to right, each rises just above any
/// that it would touch and stays where it is when nothing is in its way, so one that stands alone never moves. Writes
/// the lifts into `lifts`, as long as `signs`. Every character does this at every frame, so it takes nothing from the
/// heap for a handful of signs.
void StackOverheadSigns(std::span<const Rect> signs, std::span<float> lifts);

/// As many signs as are stacked without the heap, by the callers' lists as by its own.
inline constexpr size_t FewOverheadSigns = 8;

}  // namespace brambleton
