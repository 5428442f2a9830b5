#pragma once

#include "game/input/controller.h"

namespace brambleton {

class InputDevice;

/// A controller that may be handed one of the engine's devices.
class DeviceController : public Controller {
public:
    virtual void SetInputDevice(InputDevice* device) = 0;
    virtual InputDevice* GetInputDevice() const = 0;

    ControllerType GetControllerType() const override { return ControllerType::GENERIC; }
    bool IsTouchInputDevice() const final;
    bool IsUsingPosition() const override { return false; }
    Vec2 GetVector(bool) const override { return {}; }
    void Reset() override {}
};

}  // namespace brambleton
