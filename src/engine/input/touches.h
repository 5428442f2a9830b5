#pragma once

#include <cstdint>
#include <span>

#include "engine/input/button_state.h"
#include "engine/system/math/math.h"

union SDL_Event;

namespace brambleton {

/// One finger, from the frame in which it lands to the frame in which it lifts: never the same frame.
struct Touch {
    int id = 0;     ///< Above zero, and never used twice.
    Vec2 start;     ///< Screen pixels from the bottom left.
    Vec2 position;  ///< Likewise.
    ButtonState contact;
};

class Touches {
public:
    /// In the order in which they landed.
    static std::span<const Touch> All();

    /// Null once the touch is over.
    static const Touch* Find(int id);

    /// Makes the mouse a finger that is down while its left button is.
    static void SetMouseActsAsFinger(bool acts) { mouseActsAsFinger = acts; }
    static bool MouseActsAsFinger() { return mouseActsAsFinger; }

private:
    friend class Input;

    static void Handle(const SDL_Event& event);
    static void HandleMouse(const SDL_Event& event);
    static void Land(int64_t finger, Vec2 position);
    static void Move(int64_t finger, Vec2 position, bool stillDown);
    static void Advance();
    /// No finger is down, and the mouse is a mouse.
    static void Forget();

    static inline bool mouseActsAsFinger = false;
};

}  // namespace brambleton
