/*
 * Writes the tint and the heights of the two markers into two named materials, once shortly after
 * the start and again whenever a marker's height changes.
 */
#include "game/scenery/props/light_gradient_control.h"

#include "engine/render/material.h"

namespace brambleton {

REGISTER_COMPONENT(LightGradientControl);

void LightGradientControl::Describe(Fields& fields) {
    fields.Optional("lightGradientTint", lightGradientTint);
    fields.Required("GradientTop", GradientTop);
    fields.Required("GradientBottom", GradientBottom);
    fields.Required("spriteLitmaterial", spriteLitmaterial);
    fields.Required("spriteLitmaterialHSV", spriteLitmaterialHSV);
}

void LightGradientControl::SetSpriteGradient(Material& material) const {
    material.gradientColor = lightGradientTint;
    material.gradientTop = GradientTop->Position().y;
    material.gradientBottom = GradientBottom->Position().y;
    ++writes;
}

void LightGradientControl::SetAllmaterials() const {
    SetSpriteGradient(*Material::Named(spriteLitmaterial));
    SetSpriteGradient(*Material::Named(spriteLitmaterialHSV));
}

void LightGradientControl::OnStart() {
    StartRoutine(waitForMaterial());
}

Routine LightGradientControl::waitForMaterial() {
    // This write does not depend on movement. Markers that both stand at height 0 match the
    // initial last positions, so OnUpdate alone would not write for them.
    co_await NextFrame();
    co_await NextFrame();
    SetAllmaterials();
}

void LightGradientControl::OnUpdate() {
    const Vec2 top = GradientTop->Position2D();
    const Vec2 bottom = GradientBottom->Position2D();
    // The gradient uses heights only, so a marker that moves sideways causes no write.
    if (top.y == lastTopPosition.y && bottom.y == lastBottomPosition.y) return;
    SetAllmaterials();
    lastTopPosition = top;
    lastBottomPosition = bottom;
}

}  // namespace brambleton
