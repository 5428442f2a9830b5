#pragma once

#include "game/input/device_controller.h"
#include "game/input/key_bindings.h"

namespace brambleton {

class KeyboardInput : public DeviceController {
public:
    static constexpr KeyBindingTable DefaultKeys = DefaultBindings(&DefaultBinding::primary);
    static constexpr KeyBindingTable DefaultAltKeys = DefaultBindings(&DefaultBinding::alternative);

    void RebindKey(InputKey, KeyCode, bool /*force*/) { Pending(); }
    void RebindAltKey(InputKey, KeyCode, bool /*force*/) { Pending(); }

private:
    void OnUpdate() override { Pending(); }
};

}  // namespace brambleton
