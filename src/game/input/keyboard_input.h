#pragma once

#include "game/input/device_controller.h"

namespace brambleton {

class KeyboardInput : public DeviceController {
private:
    void OnUpdate() override { Pending(); }
};

}  // namespace brambleton
