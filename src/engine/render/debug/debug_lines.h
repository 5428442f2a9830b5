#pragma once

#include <span>

#include "engine/system/math/color.h"

namespace brambleton {

class Batch;

/// Thin lines in the world for a developer's eyes, drawn on top by the main camera.
namespace DebugLines {

/// With no `seconds`, a line lasts until the end of this frame's drawing.
void Add(Vec3 from, Vec3 to, Color color = Color::White, float seconds = 0);
void AddLoop(std::span<const Vec2> points, Color color = Color::White, float seconds = 0);

/// For the renderer.
void Draw(Batch& batch);
void DropExpired();

}  // namespace DebugLines

}  // namespace brambleton
