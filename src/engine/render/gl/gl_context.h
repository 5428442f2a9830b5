#pragma once

#include <functional>
#include <string>

#include "engine/render/window_place.h"
#include "engine/system/math/math.h"

struct SDL_Window;

/// The process's one GL context, and the SDL window that it needs. It lasts until exit, so textures never outlive it.
namespace brambleton::GlContext {

/// Ends GL, the window and the driver's threads. It runs by itself at exit; nothing may draw after it.
void Stop();

/// Starts GL without a display unless it is running, and takes it back from work running aside. Throws if it cannot,
/// or with what that work threw.
void Require();

/// Runs GL work on a thread of its own while the caller goes on without GL, until the next `Require`. The work may not
/// read assets, as the caller may change where they lie meanwhile.
void RunAside(std::function<void()> work);

/// Starts the video system on the display, or throws with a sentence for the player.
void StartDisplay();

/// Starts GL with a window that can be shown, at that place on the desktop. Throws if it cannot.
SDL_Window* OpenWindow(const std::string& title, const WindowArea& place);

/// Whether the processor does the drawing, so that each texture sample counts.
bool IsSoftware();

}  // namespace brambleton::GlContext
