#pragma once

namespace brambleton {

/// Recolours art before it is tinted. Each change of shift costs a draw call; the default changes nothing.
struct ColorShift {
    float hue = 0;          ///< Added, in turns.
    float saturation = 0;   ///< Added, -1..1.
    float value = 0;        ///< Added, -1..1.
    float contrast = 1;     ///< A factor about middle grey.
    bool colorize = false;  ///< `hue` replaces the art's own instead of turning it.

    bool operator==(const ColorShift&) const = default;
};

}  // namespace brambleton
