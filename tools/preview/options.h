#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/system/math/color.h"
#include "engine/system/math/geometry.h"

namespace brambleton::preview {

struct Options {
    std::vector<std::string> names;
    std::optional<IVec2> size;   ///< Pixels of a single picture, or the most for one cell of a sheet.
    std::optional<float> scale;  ///< Pixels to the unit.
    std::optional<Bounds> view;
    std::optional<Color> background;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
    std::vector<std::string> clips;
    int frames = 8;
    float seconds = 0.5f;
    bool whole = false;
    bool colliders = false;
    bool live = false;
};

}  // namespace brambleton::preview
