/*
 * Turns a finger's drag into the tilt of a pad stick. The point where the finger landed becomes
 * the centre, and the clamped offset from it moves the knob and is reported to the device. Without
 * a finger both sprites return to the origin and the stick reads zero.
 */
#include "game/input/touch/touch_stick_control.h"

#include "engine/input/touches.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"

namespace brambleton {

REGISTER_COMPONENT(TouchStickControl);

void TouchStickControl::Describe(Fields& fields) {
    TouchControl::Describe(fields);
    fields.Required("ring", ring);
    fields.Required("knob", knob);
    fields.Optional("area", area);
    fields.Optional("range", range);
    fields.Optional("target", target);
    fields.Optional("idleColor", idleColor);
    fields.Optional("busyColor", busyColor);
}

void TouchStickControl::SetTarget(PadStick newTarget) {
    // `std::exchange` hands back the old target, so the zero goes to the stick being left.
    if (newTarget != target) device->Report(std::exchange(target, newTarget), Vec2());
}

bool TouchStickControl::Covers(Vec2 screenPoint) const {
    return area.Contains(screenPoint / Vec2(Screen::Size()));
}

void TouchStickControl::Follow(const Touch* touch) {
    const Vec2 center = touch ? ToLocal(touch->start) : Vec2();
    const Vec2 pull = touch ? ClampLength(ToLocal(touch->position) - center, range) : Vec2();
    ring->GetObject().SetLocalPosition(center);
    knob->GetObject().SetLocalPosition(center + pull);
    ring->color = knob->color = touch ? busyColor : idleColor;
    // With a range of 2, a drag of 3 to the right is clamped to 2 and reported as 1.
    device->Report(target, pull / range);
}

}  // namespace brambleton
