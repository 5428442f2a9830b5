/*
 * Shares one material per name for the whole run and mixes its tint with a vertical gradient.
 */
#include "engine/render/material.h"

#include "engine/system/containers.h"

namespace brambleton {

const std::shared_ptr<Material>& Material::Named(std::string_view name) {
    static StringMap<std::shared_ptr<Material>> materials;
    auto found = materials.find(name);
    if (found == materials.end()) found = materials.emplace(name, std::make_shared<Material>()).first;
    return found->second;
}

Color Material::ColorAt(float y) const {
    // White stands for no gradient, which also keeps a material with its default, equal heights
    // out of the interpolation.
    if (gradientColor == Color::White) return tint;
    const float strength = InverseLerp(gradientTop, gradientBottom, y) * gradientColor.a;
    return tint * Lerp(Color::White, gradientColor.WithAlpha(1), strength);
}

}  // namespace brambleton
