#pragma once

#include "engine/system/math/math.h"

namespace brambleton {

/// The part of its parent to which a rectangle is tied, in fractions from the lower left. Along an axis on which the
/// two differ, the rectangle stretches with the parent.
///
/// Written in content as an `Align` name; as "Fill", "FillX", "FillY", "FillTop", "FillBottom", "FillLeft" or
/// "FillRight"; as "x y"; or as "left bottom right top".
struct Anchors {
    Vec2 min{0.5f};
    Vec2 max{0.5f};

    static Anchors Parse(std::string_view text);
    static Anchors Fill() { return {Vec2(0), Vec2(1)}; }

    bool StretchesAlong(int axis) const { return min[axis] != max[axis]; }
};

}  // namespace brambleton
