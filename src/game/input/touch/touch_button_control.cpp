/*
 * Turns fingers on a round button into reports of a pad button, a trigger or both. The base class
 * decides which finger holds it and calls `OnClaimed` on landing and `Follow` in each poll.
 * Changes of state go through `SetOn`, which sets the colour and tells the device.
 */
#include "game/input/touch/touch_button_control.h"

#include "engine/input/touches.h"
#include "engine/render/sprite.h"

namespace brambleton {

REGISTER_COMPONENT(TouchButtonControl);

void TouchButtonControl::Describe(Fields& fields) {
    TouchControl::Describe(fields);
    fields.Required("sprite", sprite);
    fields.Optional("button", button);
    fields.Optional("trigger", trigger);
    fields.Optional("toggle", toggle);
    fields.Optional("slide", slide);
    fields.Optional("reach", reach);
    fields.Optional("idleColor", idleColor);
    fields.Optional("busyColor", busyColor);
}

void TouchButtonControl::Release() {
    ForgetTouch();
    SetOn(false);
}

bool TouchButtonControl::Covers(Vec2 screenPoint) const {
    const float radius = sprite->image.Size().y / 2 * sprite->GetObject().LocalScale().y;
    // With an image 2 high, a scale of 1.5 and a reach of 1.2, it covers 1.8 units around its
    // centre.
    return glm::length(ToLocal(screenPoint)) <= radius * reach;
}

void TouchButtonControl::OnClaimed() {
    if (toggle) SetOn(!on);
}

void TouchButtonControl::Follow(const Touch* touch) {
    // A toggle keeps its state here, so lifting the finger does not switch it off.
    SetOn(toggle ? on : touch || (slide && IsUnderAFinger()));
}

bool TouchButtonControl::IsUnderAFinger() const {
    return std::ranges::any_of(Touches::All(),
                               [&](const Touch& touch) { return touch.contact.IsHeld() && Covers(touch.position); });
}

void TouchButtonControl::SetOn(bool newState) {
    sprite->color = newState ? busyColor : idleColor;
    // Only changes are reported: a finger still down when the device is cleared must not press again.
    if (std::exchange(on, newState) == newState) return;
    if (button) device->Report(*button, on);
    if (trigger) device->Report(*trigger, on ? 1.0f : 0.0f);
}

}  // namespace brambleton
