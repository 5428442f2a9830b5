#pragma once

#include "game/input/device_controller.h"

namespace brambleton {

class X360Controller : public DeviceController {
private:
    void OnUpdate() override { Pending(); }
};

}  // namespace brambleton
