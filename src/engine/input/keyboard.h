#pragma once

#include <span>

#include "engine/input/key_code.h"

union SDL_Event;

namespace brambleton {

/// The keys in this frame, mouse buttons among them. A tap inside one frame goes down in it and up in the next. Any
/// number may be asked about: one that names no key is never down.
class Keyboard {
public:
    static bool IsHeld(KeyCode key);
    static bool WentDown(KeyCode key);
    static bool WentUp(KeyCode key);

    static bool AnyHeld();
    /// Whether a key is held, or went up in this frame.
    static bool AnyHeldOrLetGo();

    /// Every key that went down in this frame, by ascending code.
    static std::span<const KeyCode> KeysDown();

private:
    friend class Input;
    friend class Mouse;

    static void Handle(const SDL_Event& event);
    static void Report(KeyCode key, bool down);
    static void Advance();
    /// Lets go of every key, as though none had ever been pressed.
    static void Forget();
};

}  // namespace brambleton
