#pragma once

#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"

namespace brambleton {

class Sprite;

/// A sprite's tint and colour shift at one end of the raft's day.
struct HSVColorData {
    Color tint = Color::White;
    float hue = 0;
    float saturation = 0;
    float value = 0;
    float contrast = 1;

    void Describe(Fields& fields);
};

/// Shifts a sprite's hue, saturation, value and contrast from day to night.
class RaftDayNightHSVChanger : public Component {
public:
    void Describe(Fields& fields) override;
    void HandleTransition(float progress);

private:
    void OnCreate() override;

    HSVColorData startColor;
    HSVColorData endColor;
    Ref<Sprite> sprite;
};

}  // namespace brambleton
