#pragma once

#include "engine/input/keyboard.h"
#include "engine/system/math/math.h"

namespace brambleton {

/// The pointer in this frame, in screen pixels from the bottom left. On a touch screen the first finger is the
/// pointer and holds its left button. The buttons are keys: `Keyboard::IsHeld(KeyCode::MouseLeft)`.
class Mouse {
public:
    static Vec2 Position() { return now.position; }

    /// Since the last frame.
    static Vec2 Motion() { return now.position - before; }

    /// Notches turned in this frame; away from the player is positive.
    static float Wheel() { return now.wheel; }

    /// Whether a finger was used more lately than the mouse or a key.
    static bool IsFinger() { return now.finger; }

private:
    friend class Input;
    friend class Touches;

    struct State {
        Vec2 position;
        float wheel;
        bool finger;
    };

    static void Handle(const SDL_Event& event);
    static void FollowFinger(Vec2 position, bool down);
    static void Advance();

    static inline State now{};
    static inline State next{};
    static inline Vec2 before;
};

}  // namespace brambleton
