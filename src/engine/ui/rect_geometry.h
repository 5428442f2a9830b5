#pragma once

#include "engine/system/math/geometry.h"

namespace brambleton {

/// The upright rectangle around the corners of `rect` as `pose` places them, seen along z.
inline Rect Transformed(const Rect& rect, const Mat4& pose) {
    const Vec2 size = glm::abs(Vec2(pose[0])) * rect.Width() + glm::abs(Vec2(pose[1])) * rect.Height();
    return Rect::Around(pose * Vec4(rect.Center(), 0, 1), size);
}

}  // namespace brambleton
