/*
 * Draws a circle as 32 timed debug lines between neighbouring corners.
 */
#include "game/core/debug/debug_util.h"

#include "engine/render/debug/debug_lines.h"
#include "game/core/debug/development_build.h"

namespace brambleton {

void DebugUtil::DrawCircle(Vec3 center, Vec3 normal, float radius, Color color, float seconds) {
    if (!IsDevelopmentBuild) return;

    constexpr int Segments = 32;
    const Quat facing(Vec3(0, 0, 1), Normalized(normal));
    // Corners turn about y by 11.25 degrees each, in the plane of x and z, before `facing` carries
    // z onto the normal. Index 32 meets corner 0 and closes the loop.
    const auto corner = [&](int index) {
        return center + radius * (facing * FromEuler({0, index * 360.0f / Segments, 0}) * Vec3(1, 0, 0));
    };
    for (int index = 0; index < Segments; ++index) DebugLines::Add(corner(index), corner(index + 1), color, seconds);
}

}  // namespace brambleton
