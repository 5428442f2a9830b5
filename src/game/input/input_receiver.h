#pragma once

namespace brambleton {

struct InputEvent;

/// Whatever a `Controller` delivers to. It must also be `Tracked`, as every component is; it hears events whether it
/// is enabled or not, and need not unregister before it is destroyed.
class InputReceiver {
public:
    /// The event lasts only for the call.
    virtual void ReceiveEvent(InputEvent& event) = 0;

protected:
    ~InputReceiver() = default;
};

}  // namespace brambleton
