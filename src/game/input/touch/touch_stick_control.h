#pragma once

#include "engine/input/input_device.h"
#include "engine/system/math/color.h"
#include "engine/system/math/geometry.h"
#include "game/input/touch/touch_control.h"

namespace brambleton {

class Sprite;

/// A stick that centres itself wherever a finger lands in its part of the screen.
class TouchStickControl : public TouchControl {
public:
    void Describe(Fields& fields) override;

    /// Which of the device's sticks it moves. The one that it leaves is centred.
    void SetTarget(PadStick newTarget);

    /// Of the knob and the ring while no finger holds them.
    void SetIdleAlpha(float alpha) { idleColor.a = alpha; }

private:
    bool Covers(Vec2 screenPoint) const override;
    void Follow(const Touch* touch) override;
    void LetGo() override { Follow(nullptr); }

    Ref<Sprite> ring;
    Ref<Sprite> knob;
    Rect area{{0, 0}, {0.5f, 1}};  ///< In fractions of the screen.
    float range = 1;               ///< World units from the centre to full tilt.
    PadStick target = PadStick::Left;
    Color idleColor = Color::White;
    Color busyColor = Color::White;
};

}  // namespace brambleton
