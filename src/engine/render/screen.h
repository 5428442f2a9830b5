#pragma once

#include <string>
#include <vector>

#include "engine/render/window_place.h"
#include "engine/system/math/math.h"

union SDL_Event;

namespace brambleton {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;  ///< Hertz.

    /// "1920 x 1080 @ 60Hz".
    std::string ToString() const;
    bool operator==(const Resolution&) const = default;
};

/// The game's window. Until one is opened the game is headless: the screen is a size and some settings, frames draw
/// nothing, and GL starts only when a picture is asked for. Screen points are pixels from the lower left.
namespace Screen {

inline constexpr IVec2 DefaultSize{1280, 720};

/// Opens a resizable window where it was last closed, and in full screen if it was then, as long as it still fits on
/// a display; otherwise as large as `size` or as the display allows, in the middle of the main display. Throws with a
/// sentence for the player when there is no display or no GL.
void OpenWindow(const std::string& title, IVec2 size = DefaultSize);

/// Hides the window, keeps its place for the next run, and goes back to being headless, with default settings.
void Close();

/// Follows the window's moves, and takes the desktop's keys for full screen, F11 and Alt+Enter, which then reach
/// nobody else. True when the event was taken.
bool Handle(const SDL_Event& event);
bool IsHeadless();

/// In pixels.
IVec2 Size();
inline int Width() {
    return Size().x;
}
inline int Height() {
    return Size().y;
}
float Aspect();

/// In the window system's units, which are larger than pixels on a dense display.
IVec2 WindowSize();

/// Where the window stands on the desktop, in those units; headless, the requested size at the origin.
WindowArea WindowPlace();

/// Between screen points and window units from the upper left, as mouse events give them.
Vec2 FromWindowPoint(Vec2 point);
Vec2 ToWindowPoint(Vec2 point);

/// Keeps the full-screen state. Headless, it sets the size of screenshots.
void SetSize(IVec2 size);

bool IsFullScreen();

/// The one way to switch between full screen and a window, so that the choice is kept for the next run.
void SetFullScreen(bool on);

/// The mode of the display that shows the window, and all that it offers, from small to large.
Resolution DisplayResolution();
std::vector<Resolution> Resolutions();

/// What was asked for. A driver may ignore it, so the main loop still has to pace itself.
bool VSync();
void SetVSync(bool on);

/// How often art is halved in resolution: 0 for the best quality, up to 2. Other values are clamped. The choice is
/// kept for the next run of a window.
int TextureLimit();
void SetTextureLimit(int limit);

void SetPointerConfined(bool confined);
void SetPointerVisible(bool visible);

}  // namespace Screen

}  // namespace brambleton
