/*
 * Converts vectors and boxes between the engine's types and Box2D's.
 */
#pragma once

#include <box2d/b2_collision.h>

#include "engine/system/math/geometry.h"

namespace brambleton {

inline b2Vec2 ToBox2D(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromBox2D(b2Vec2 v) {
    return {v.x, v.y};
}
inline b2AABB ToAabb(const Rect& rect, float margin = 0) {
    // A margin of 1 turns 0 to 2 into -1 to 3.
    return {ToBox2D(rect.min - margin), ToBox2D(rect.max + margin)};
}

}  // namespace brambleton
