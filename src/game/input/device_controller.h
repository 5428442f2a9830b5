#pragma once

#include "game/input/controller.h"

namespace brambleton {

class InputDevice;

class DeviceController : public Controller {
public:
    void SetInputDevice(Ref<InputDevice> newDevice) { device = newDevice; }
    InputDevice* GetInputDevice() const { return device; }

private:
    Ref<InputDevice> device;
};

}  // namespace brambleton
