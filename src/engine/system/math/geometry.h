#pragma once

#include <string_view>

#include "engine/system/math/math.h"

namespace brambleton {

/// An upright rectangle. Written in content as "left bottom right top".
struct Rect {
    Vec2 min;
    Vec2 max;

    static Rect Parse(std::string_view text);
    static Rect Around(Vec2 center, Vec2 size) { return {center - size / 2.0f, center + size / 2.0f}; }

    Vec2 Center() const { return (min + max) / 2.0f; }
    Vec2 Size() const { return max - min; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }

    /// The left and bottom edges are inside, the right and top edges outside.
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    bool Overlaps(const Rect& o) const {
        return o.max.x > min.x && o.min.x < max.x && o.max.y > min.y && o.min.y < max.y;
    }
    Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    Rect Union(const Rect& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }

    bool operator==(const Rect&) const = default;
};

/// An upright box in space. Written in content as "centreX centreY width height".
struct Bounds {
    Vec3 center;
    Vec3 size;

    static Bounds Parse(std::string_view text);
    static Bounds Between(Vec3 min, Vec3 max) { return {(min + max) / 2.0f, max - min}; }

    Vec3 Extents() const { return size / 2.0f; }
    Vec3 Min() const { return center - Extents(); }
    Vec3 Max() const { return center + Extents(); }
    Rect Flat() const { return {Vec2(Min()), Vec2(Max())}; }

    /// Edges count as inside.
    bool Contains(Vec3 point) const { return ClosestPoint(point) == point; }
    bool Intersects(const Bounds& other) const;
    Vec3 ClosestPoint(Vec3 point) const { return glm::min(glm::max(point, Min()), Max()); }

    void Encapsulate(Vec3 point) { *this = Between(glm::min(Min(), point), glm::max(Max(), point)); }
    void Encapsulate(const Bounds& other);

    bool operator==(const Bounds&) const = default;
};

}  // namespace brambleton
