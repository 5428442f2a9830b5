#pragma once

#include <optional>
#include <span>

#include "engine/system/math/math.h"

namespace brambleton {

/// A part of the desktop, in the window system's units from its upper left.
struct WindowArea {
    IVec2 position{};
    IVec2 size{};

    bool Contains(const WindowArea& other) const;
    bool operator==(const WindowArea&) const = default;
};

/// How far the window system's frame reaches beyond a window on each side.
struct WindowFrame {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    bool operator==(const WindowFrame&) const = default;
};

/// Where a window goes on the desktop whose usable areas (each display less its panels) are given, the first being
/// the main display's. The place kept from an earlier run is taken where it still lies, frame and all, on one of
/// them. Otherwise the window has the size wanted, or as much of it as fits at the same shape with some room to spare
/// around it, and stands in the middle of the main display.
WindowArea PlaceWindow(IVec2 wanted, const std::optional<WindowArea>& kept, std::span<const WindowArea> usable,
                       const WindowFrame& frame = {});

}  // namespace brambleton
