#pragma once

#include <string_view>
#include <vector>

#include "engine/system/math/color.h"

namespace brambleton {

/// Colours along 0..1. Written in content as colours separated by spaces, evenly spread unless one names its place:
/// "#ffffff00 0.2:#ffffff #ffffff00".
class Gradient {
public:
    Gradient(Color only = Color::White) : stops{{0, only}} {}

    static Gradient Parse(std::string_view text);

    Color At(float t) const;

private:
    struct Stop {
        float place;
        Color color;
    };

    std::vector<Stop> stops;
};

}  // namespace brambleton
