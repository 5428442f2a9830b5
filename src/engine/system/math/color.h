#pragma once

#include <string>
#include <string_view>

#include "engine/system/math/math.h"

namespace brambleton {

/// Straight (not premultiplied) sRGB in 0..1. Written in content as "#rrggbb", "#rrggbbaa" or "r g b [a]".
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    static const Color White, Black, Clear;

    static Color Parse(std::string_view text);
    static Color FromVec4(Vec4 v) { return {v.x, v.y, v.z, v.w}; }

    Vec4 ToVec4() const { return {r, g, b, a}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    /// "RRGGBBAA", without the leading sign.
    std::string ToHex() const;

    Color operator*(Color other) const { return FromVec4(ToVec4() * other.ToVec4()); }
    bool operator==(const Color&) const = default;
};

inline constexpr Color Color::White{1, 1, 1, 1};
inline constexpr Color Color::Black{0, 0, 0, 1};
inline constexpr Color Color::Clear{0, 0, 0, 0};

inline Color Lerp(Color from, Color to, float t) {
    return Color::FromVec4(glm::mix(from.ToVec4(), to.ToVec4(), Clamp01(t)));
}

inline Color MoveTowards(Color from, Color to, float maxDistance) {
    return Color::FromVec4(MoveTowards(from.ToVec4(), to.ToVec4(), maxDistance));
}

}  // namespace brambleton
