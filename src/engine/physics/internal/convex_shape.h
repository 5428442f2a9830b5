#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/physics/query.h"
#include "engine/system/inline_vector.h"
#include "engine/system/math/geometry.h"

namespace brambleton {

inline float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
inline bool IsFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

/// Carries points from a collider's own space into the world.
struct ShapeSpace {
    Vec2 origin;
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};

    Vec2 operator()(Vec2 local) const { return origin + xAxis * local.x + yAxis * local.y; }
};

/// All that lies within `radius` of a convex core. One corner makes a point or a circle, two make a capsule.
struct ConvexShape {
    static constexpr int MaxCorners = 8;

    /// Shapes this close count as touching; it absorbs the rounding of world coordinates.
    static constexpr float Tolerance = 1e-4f;

    // The count and the radius come first, so that a box's whole shape lies in one line of memory.
    int count = 0;
    float radius = 0;
    std::array<Vec2, MaxCorners> corners;  ///< Counter-clockwise.

    static ConvexShape Circle(Vec2 center, float radius);
    static ConvexShape Capsule(Vec2 from, Vec2 to, float radius);
    static ConvexShape Box(const ShapeSpace& space, Vec2 size);

    /// `points` are convex and counter-clockwise; the space may mirror them.
    static ConvexShape Polygon(const ShapeSpace& space, std::span<const Vec2> points);

    /// Make this shape anew where it lies, writing only the corners that it has.
    void SetPolygon(const ShapeSpace& space, std::span<const Vec2> points);
    void SetBox(const ShapeSpace& space, Vec2 size);

    std::span<const Vec2> Corners() const { return {corners.data(), static_cast<size_t>(count)}; }
    Vec2 Edge(int index) const { return corners[(index + 1) % count] - corners[index]; }
    Rect Extent() const;
    std::vector<Vec2> Outline() const;
};

// Made at every refresh of a moved collider, so kept where the compiler can fold them into their callers.

inline void ConvexShape::SetPolygon(const ShapeSpace& space, std::span<const Vec2> points) {
    bool mirrored = Cross(space.xAxis, space.yAxis) < 0;
    count = static_cast<int>(points.size());
    radius = 0;
#pragma GCC unroll 8
    for (int i = 0; i < count; ++i) corners[mirrored ? count - 1 - i : i] = space(points[i]);
}

inline void ConvexShape::SetBox(const ShapeSpace& space, Vec2 size) {
    Vec2 half = glm::abs(size) / 2.0f;
    const Vec2 points[] = {-half, {half.x, -half.y}, half, {-half.x, half.y}};
    SetPolygon(space, points);
}

inline ConvexShape ConvexShape::Polygon(const ShapeSpace& space, std::span<const Vec2> points) {
    ConvexShape shape;
    shape.SetPolygon(space, points);
    return shape;
}

inline ConvexShape ConvexShape::Box(const ShapeSpace& space, Vec2 size) {
    ConvexShape shape;
    shape.SetBox(space, size);
    return shape;
}

inline Rect ConvexShape::Extent() const {
    Vec2 low = corners[0];
    Vec2 high = corners[0];
    for (int i = 1; i < count; ++i) {
        low = glm::min(low, corners[i]);
        high = glm::max(high, corners[i]);
    }
    return {low - radius, high + radius};
}

using Shapes = std::span<const ConvexShape>;

/// The pieces of one collider: nearly always a single one, kept beside whatever holds the list.
using ShapeList = InlineVector<ConvexShape, 1>;

/// `shapes` is not empty, here and below.
inline Rect ExtentOf(Shapes shapes) {
    Rect extent = shapes.front().Extent();
    for (const ConvexShape& shape : shapes.subspan(1)) extent = extent.Union(shape.Extent());
    return extent;
}
bool Overlap(Shapes first, Shapes second, float margin = 0);
/// How far apart the two cores are, without their radii, by Box2D's distance routine; zero where they meet.
float CoreGap(const ConvexShape& first, const ConvexShape& second);
Separation Separate(Shapes own, Shapes other);

/// `direction` has unit length, or is zero. The hit's collider and centre are left to the caller.
std::optional<CastHit> Sweep(Shapes moving, Vec2 direction, float distance, Shapes target);

}  // namespace brambleton
