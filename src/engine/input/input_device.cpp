/*
 * Turns the reports that feed a device into the state one frame sees: they gather in the buttons
 * and in `next` until `Advance` makes them current.
 */
#include "engine/input/input_device.h"

namespace brambleton {

Vec2 InputDevice::Direction() const {
    auto held = [&](PadButton button) { return Button(button).IsHeld() ? 1.0f : 0.0f; };
    const Vec2 dpad(held(PadButton::DpadRight) - held(PadButton::DpadLeft),
                    held(PadButton::DpadUp) - held(PadButton::DpadDown));
    // Up and right together give (1, 1), shortened to length 1; left and right together cancel out
    // and leave the choice to the stick.
    return dpad != Vec2(0) ? Normalized(dpad) : Stick(PadStick::Left);
}

void InputDevice::ReleaseAll() {
    for (ButtonState& button : buttons) button.Report(false);
    next = {};
}

void InputDevice::Advance() {
    for (ButtonState& button : buttons) button.Advance();
    now = next;
}

}  // namespace brambleton
