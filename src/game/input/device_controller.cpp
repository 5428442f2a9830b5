#include "game/input/device_controller.h"

#include "engine/input/input_device.h"
#include "engine/system/log.h"

namespace brambleton {

bool DeviceController::IsTouchInputDevice() const {
    const InputDevice* device = GetInputDevice();
    return device && device->IsTouchScreen();
}

void DeviceController::DebugOutputAllReceivers() const {
    std::string names;
    for (const Ref<InputReceiver>& receiver : GetAllReceivers()) {
        const Ref<Component> component = receiver.As<Component>();
        names += (component ? component->GetObject().Name() : "null") + "\n";
    }
    const InputDevice* device = GetInputDevice();
    Log::Info("Receivers for controller {}:\n{}", device ? device->Name() : GetObject().Name(), names);
}

}  // namespace brambleton
