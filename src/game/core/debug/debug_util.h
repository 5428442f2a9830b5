#pragma once

#include "engine/system/color.h"

namespace brambleton {

namespace DebugUtil {

/// Shown only in development builds. The circle stands edge-on: `normal` lies in its plane.
void DrawCircle(Vec3 center, Vec3 normal, float radius, Color color, float seconds);

}  // namespace DebugUtil

}  // namespace brambleton
