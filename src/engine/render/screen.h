#pragma once

#include <string>
#include <vector>

#include "engine/system/math.h"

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

/// Opens a resizable window. Throws with a sentence for the player when there is no display or no GL.
void OpenWindow(const std::string& title, IVec2 size = DefaultSize);

/// Hides the window and goes back to being headless, with default settings.
void Close();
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

/// Between screen points and window units from the upper left, as mouse events give them.
Vec2 FromWindowPoint(Vec2 point);
Vec2 ToWindowPoint(Vec2 point);

/// Keeps the full-screen state. Headless, it sets the size of screenshots.
void SetSize(IVec2 size);

bool IsFullScreen();
void SetFullScreen(bool on);

/// The mode of the display that shows the window, and all that it offers, from small to large.
Resolution DisplayResolution();
std::vector<Resolution> Resolutions();

/// What was asked for. A driver may ignore it, so the main loop still has to pace itself.
bool VSync();
void SetVSync(bool on);

/// How often art is halved in resolution: 0 for the best quality, up to 2. Other values are clamped.
int TextureLimit();
void SetTextureLimit(int limit);

bool IsPointerConfined();
void SetPointerConfined(bool confined);
bool IsPointerVisible();
void SetPointerVisible(bool visible);

}  // namespace Screen

}  // namespace brambleton
