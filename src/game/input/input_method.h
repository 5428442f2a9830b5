#pragma once

namespace brambleton {

class InputReceiver;
struct InputEvent;

/// A source of input for some of the local players, who are numbered 1 to 4. Other numbers are ignored.
class InputMethod {
public:
    virtual void AddPlayer(int player) = 0;
    virtual void RemovePlayer(int player) = 0;
    virtual void ClearPlayers() = 0;
    virtual bool ControlsPlayer(int player) const = 0;

    /// Bit n - 1 for each player n.
    virtual int GetControlMask() const = 0;

    /// Adding one twice is harmless.
    virtual void AddReceiver(InputReceiver* receiver) = 0;
    virtual void RemoveReceiver(InputReceiver* receiver) = 0;
    virtual void ClearReceivers() = 0;

    /// Hands the event to the receivers in order until one consumes it, and leaves it consumed. Receivers that are
    /// added or removed meanwhile count from the next event.
    virtual void Notify(InputEvent& event) = 0;

protected:
    ~InputMethod() = default;
};

}  // namespace brambleton
