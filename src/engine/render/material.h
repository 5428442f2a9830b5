#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/system/math/color.h"
#include "engine/system/math/geometry.h"

namespace brambleton {

/// What many drawables have in common, so that one write changes them all. It costs no draw call.
struct Material {
    /// The one material of that name, neutral until someone writes to it. Content says material="Name".
    static const std::shared_ptr<Material>& Named(std::string_view name);

    /// The colour by which a point at world height `y` is multiplied.
    Color ColorAt(float y) const;

    Color tint = Color::White;
    std::optional<Rect> clip;  ///< In the world.

    /// A shade that is full at the bottom height and fades out toward the top one.
    Color gradientColor = Color::White;
    float gradientTop = 0;
    float gradientBottom = 0;
};

}  // namespace brambleton
