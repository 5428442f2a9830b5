#pragma once

#include "engine/system/math/math.h"
#include "engine/system/text/enum_names.h"

namespace brambleton {

/// Where content sits in a larger area.
enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// The same place as a fraction of the area, from its lower left.
inline Vec2 AlignFraction(Align align) {
    return Vec2(ToInt(align) % 3, 2 - ToInt(align) / 3) / 2.0f;
}

}  // namespace brambleton
