#pragma once

#include "engine/system/math/geometry.h"

namespace brambleton {

/// Room along the edges of a rectangle. Written in content as "all", "sides topAndBottom" or "left bottom right top".
struct Insets {
    Vec2 low;   ///< Left and bottom.
    Vec2 high;  ///< Right and top.

    static Insets Parse(std::string_view text);

    Vec2 Total() const { return low + high; }
    Rect Shrink(const Rect& rect) const { return {rect.min + low, rect.max - high}; }
};

}  // namespace brambleton
