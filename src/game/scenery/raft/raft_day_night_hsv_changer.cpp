/*
 * Blends one sprite's tint and its four shift values between two sets of numbers. Each call writes
 * the values afresh from the given progress, so calls never build on one another. The sprite is
 * looked up at creation and again on a call that finds it missing.
 */
#include "game/scenery/raft/raft_day_night_hsv_changer.h"

#include <algorithm>

#include "engine/render/sprite.h"

namespace brambleton {

REGISTER_COMPONENT(RaftDayNightHSVChanger);

void HSVColorData::Describe(Fields& fields) {
    fields.Optional("tint", tint);
    fields.Optional("hue", hue);
    fields.Optional("saturation", saturation);
    fields.Optional("value", value);
    fields.Optional("contrast", contrast);
}

void RaftDayNightHSVChanger::Describe(Fields& fields) {
    fields.Optional("startColor", startColor);
    fields.Optional("endColor", endColor);
}

void RaftDayNightHSVChanger::OnCreate() {
    sprite = Find<Sprite>();
}

void RaftDayNightHSVChanger::HandleTransition(float progress) {
    if (!sprite) sprite = Find<Sprite>();
    if (!sprite) return;
    const float c = std::clamp(progress, 0.0f, 1.0f);
    // A straight line with no wrapping, for hue as well: 0.9 to 0.1 passes through 0.5 at half
    // progress.
    const auto lerp = [c](float from, float to) { return from + (to - from) * c; };
    sprite->color = Lerp(startColor.tint, endColor.tint, c);
    sprite->shift.hue = lerp(startColor.hue, endColor.hue);
    sprite->shift.saturation = lerp(startColor.saturation, endColor.saturation);
    sprite->shift.value = lerp(startColor.value, endColor.value);
    sprite->shift.contrast = lerp(startColor.contrast, endColor.contrast);
}

}  // namespace brambleton
