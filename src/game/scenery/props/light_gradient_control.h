#pragma once

#include <string>

#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"

namespace brambleton {

struct Material;

/// Keeps the light that fades up the level's lit art between two markers, wherever the markers go.
class LightGradientControl : public Component {
public:
    void Describe(Fields& fields) override;

    void SetSpriteGradient(Material& material) const;
    void SetAllmaterials() const;

    /// How often the materials have been written, for a test.
    int Writes() const { return writes; }

private:
    void OnStart() override;
    void OnUpdate() override;
    Routine waitForMaterial();

    Color lightGradientTint = Color::White;
    Ref<Object> GradientTop;
    Ref<Object> GradientBottom;
    Vec2 lastTopPosition{0};
    Vec2 lastBottomPosition{0};
    std::string spriteLitmaterial;
    std::string spriteLitmaterialHSV;
    mutable int writes = 0;
};

}  // namespace brambleton
