/*
 * Swings the alpha of a drawable's material along a sine wave, between limits that OnStart puts in
 * order.
 */
#include "game/stage/decoration/fade_pulse.h"

#include "engine/render/drawable.h"
#include "engine/render/material.h"

namespace brambleton {

REGISTER_COMPONENT(FadePulse);

void FadePulse::Describe(Fields& fields) {
    fields.Optional("Period", Period);
    fields.Optional("Min", Min);
    fields.Optional("Max", Max);
}

void FadePulse::Validate() const {
    // OnUpdate divides by Period.
    if (Period == 0) throw std::runtime_error("Period must not be 0");
}

void FadePulse::OnStart() {
    Min = std::abs(Min);
    Max = std::abs(Max);
    // Limits given the wrong way round still work: -0.8 and 0.2 become 0.2 to 0.8.
    if (Min > Max) std::swap(Min, Max);
    Max = std::min(Max, 1.0f);

    drawable = Find<Drawable>();
    // A material of its own keeps the tint off other drawables that share the original.
    if (drawable)
        drawable->material = std::make_shared<Material>(drawable->material ? *drawable->material : Material());
}

void FadePulse::OnUpdate() {
    time += Time::Delta();
    if (!drawable || time <= 0) return;
    const float swell = 0.5f + 0.5f * std::sin(2 * Pi * time / Period);
    drawable->material->tint = Color::White.WithAlpha(Lerp(Min, Max, swell));
}

}  // namespace brambleton
