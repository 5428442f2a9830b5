#pragma once

#include <vector>

#include "engine/input/input_device.h"
#include "engine/scene/signal.h"

namespace brambleton {

/// The gamepads and the on-screen controls. A pad that is plugged in again is the same `InputDevice` as before.
class InputDevices {
public:
    /// Those attached now, in order of attachment.
    static std::vector<Ref<InputDevice>> All();

    static inline Signal<InputDevice&> Attached;
    static inline Signal<InputDevice&> Detached;

    /// For a device that the caller owns and feeds. Pads come and go by themselves.
    static void Attach(InputDevice& device);
    static void Detach(InputDevice& device);

private:
    friend class Input;

    static void Advance();
};

}  // namespace brambleton
