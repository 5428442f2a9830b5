#pragma once

#include <string>

#include "engine/input/input_device.h"

namespace brambleton {

/// A gamepad that SDL takes for a real one. The game sees what is done to it in the next frame.
class VirtualPad {
public:
    /// Plugs it in. Pads of one name are of one model, which the game cannot tell apart once both are unplugged.
    explicit VirtualPad(std::string name, InputDevice::Style style = InputDevice::Style::Xbox);
    ~VirtualPad() { Unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    /// It comes back with nothing held.
    void Plug();
    void Unplug();

    void Hold(PadButton button) { SetButton(button, true); }
    void Release(PadButton button) { SetButton(button, false); }

    /// Holds it for a frame, and runs another for the release.
    void Tap(PadButton button);

    /// y points up. The stick stays there.
    void Tilt(Vec2 direction, PadStick stick = PadStick::Left);
    void Pull(PadTrigger trigger, float amount);

private:
    int DeviceIndex() const;
    void SetButton(PadButton button, bool down);
    void SetAxis(int axis, float value);

    std::string name;
    InputDevice::Style style;
    int instance = -1;  ///< SDL's number for it while it is plugged in.
};

}  // namespace brambleton
