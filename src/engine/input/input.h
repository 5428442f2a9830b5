#pragma once

#include "engine/scene/signal.h"

union SDL_Event;

namespace brambleton {

/// Brings the system's events to `Keyboard`, `Mouse`, `Touches`, `TextInput` and `InputDevices`.
class Input {
public:
    /// Without `realPads` only virtual ones are seen, so that a pad on the desk cannot disturb a test.
    static void Start(bool realPads);
    static void Stop();

    /// Begins a frame of input with all that has happened since the last. The frame calls it.
    static void Poll();

    /// Emitted by `Poll` after the touches are known and before the devices are read: when on-screen controls report.
    static inline Signal<> TouchesPolled;

private:
    static void Handle(const SDL_Event& event);
};

}  // namespace brambleton
