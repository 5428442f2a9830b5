#pragma once

#include <functional>

#include "engine/render/images/picture.h"

namespace brambleton {

class Camera;

/// Draws what the cameras see. The frame calls it by itself; game code needs it only for pictures.
namespace Renderer {

struct Statistics {
    int drawCalls = 0;
    int triangles = 0;
    int unblendedTriangles = 0;  ///< Of those, drawn wholly opaque over what was there.
    size_t artBytes = 0;         ///< Held by the textures of images.
};

/// Readies the shaders that the first picture needs on a thread of its own, while the first scene loads, once the
/// window is open: a software driver takes longer to build them than the game takes to load its title.
void ReadyShadersAside();

/// The first picture readies only the kinds of drawing that it needs: on a software driver each other kind is a shader
/// that the driver compiles for a while and then holds, and the title draws none of them. This readies the rest after
/// the next present, for a screen that covers a wait, such as the cover over a scene that loads, so that play does not
/// stall on the first draw of one.
void ReadyEveryKind();

/// For a screen that hides the scenes while they change beneath it: from the time it is up until it has gone, their
/// large art is not made sharper only to be given up, what they left is not kept for its return, and their art waits
/// for room rather than adding an atlas.
void SetCovered(bool covered);

/// Runs `work` once, right after the first picture is presented, for what the first picture need not wait for.
void AfterFirstPresent(std::function<void()> work);

/// What the window would show now. Works headless and in mid-frame.
Picture CaptureScreen();

/// What one camera sees, enabled or not, at the aspect of `size`. Works headless and in mid-frame.
Picture Capture(const Camera& camera, IVec2 size);

/// Of the last frame or picture drawn.
Statistics LastStatistics();

}  // namespace Renderer

}  // namespace brambleton
