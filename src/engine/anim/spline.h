#pragma once

#include <string_view>
#include <vector>

#include "engine/system/math/math.h"

namespace brambleton {

/// A smooth path through points in the plane, measured by distance along it.
///
/// Written in content as "0 0, 4 2, 8 0". A path that ends on its first point is closed.
class Spline {
public:
    struct Pose {
        Vec2 position;
        Vec2 direction{1, 0};  ///< Of unit length.

        float Angle() const { return std::atan2(direction.y, direction.x) * RadiansToDegrees; }
    };

    Spline() = default;
    explicit Spline(const std::vector<Vec2>& points);
    static Spline Parse(std::string_view text);

    float Length() const { return samples.empty() ? 0 : samples.back().distance; }

    /// The distance wraps round a closed path and stops at the ends of an open one.
    Pose At(float distance) const;

private:
    struct Sample {
        float distance;
        Pose pose;
    };

    void AddSpan(Vec2 before, Vec2 from, Vec2 to, Vec2 after);

    std::vector<Sample> samples;
    bool closed = false;
};

}  // namespace brambleton
