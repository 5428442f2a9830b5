#pragma once

#include <string>

#include "engine/scene/objects/ref.h"
#include "game/input/input_key.h"

namespace brambleton {

class Controller;

/// One logical key in one frame. A held key gives an event in every frame, and one more when it is let go. A stick
/// also sends the direction opposite to where it points, neither held nor changed: that carries no news.
struct InputEvent {
    using InputKey = brambleton::InputKey;

    /// No key, and consumed already.
    InputEvent() : consumed(true) {}

    InputEvent(int playerBitMask, InputKey key, float valuef, bool valueb, bool changed)
        : PlayerBitMask(playerBitMask), Key(key), Valuef(valuef), Valueb(valueb), Changed(changed) {}
    InputEvent(int playerBitMask, InputKey key, bool valueb, bool changed)
        : InputEvent(playerBitMask, key, valueb ? 1.0f : 0.0f, valueb, changed) {}
    InputEvent(int playerBitMask, InputKey key, float valuef, bool changed)
        : InputEvent(playerBitMask, key, valuef, valuef != 0, changed) {}

    bool IsPress() const { return Valueb && Changed; }
    bool IsRelease() const { return !Valueb && Changed; }
    bool IsPress(InputKey key) const { return Key == key && IsPress(); }
    bool IsRelease(InputKey key) const { return Key == key && IsRelease(); }

    /// Keeps it from the receivers that come later.
    void Consume() { consumed = true; }
    bool Consumed() const { return consumed; }

    /// "(Player 1) Jump: 1 (True) !"
    std::string ToString() const;

    int PlayerBitMask = 0;  ///< Bit n - 1 for each local player n that the controller serves.
    InputKey Key = InputKey::NoKey;
    float Valuef = 0;      ///< 1 or 0, or how far a stick or trigger is pushed; never negative.
    bool Valueb = false;   ///< Held.
    bool Changed = false;  ///< Pressed or let go in this frame.
    Ref<Controller> Sender;

private:
    bool consumed = false;
};

}  // namespace brambleton
