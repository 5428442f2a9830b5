/*
 * Tells whether a controller is a touch screen by asking its device; without one, it is not.
 */
#include "game/input/device_controller.h"

#include "engine/input/input_device.h"
#include "engine/system/log.h"

namespace brambleton {

bool DeviceController::IsTouchInputDevice() const {
    const InputDevice* device = GetInputDevice();
    return device && device->IsTouchScreen();
}

}  // namespace brambleton
