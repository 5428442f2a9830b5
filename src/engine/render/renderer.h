#pragma once

#include "engine/render/picture.h"

namespace brambleton {

class Camera;

/// Draws what the cameras see. The frame calls it by itself; game code needs it only for pictures.
namespace Renderer {

struct Statistics {
    int drawCalls = 0;
    int triangles = 0;
    size_t artBytes = 0;  ///< Held by the textures of images.
};

/// What the window would show now. Works headless and in mid-frame.
Picture CaptureScreen();

/// What one camera sees, enabled or not, at the aspect of `size`. Works headless and in mid-frame.
Picture Capture(const Camera& camera, IVec2 size);

/// Of the last frame or picture drawn.
Statistics LastStatistics();

}  // namespace Renderer

}  // namespace brambleton
