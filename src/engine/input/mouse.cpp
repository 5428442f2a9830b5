/*
 * Collects pointer changes in `next` and publishes them once a frame as `now`, so that readers see
 * one position throughout. Buttons go to `Keyboard` instead, whether a mouse or a leading finger
 * presses them.
 */
#include "engine/input/mouse.h"

#include <SDL_events.h>

#include "engine/input/internal/key_mapping.h"
#include "engine/render/screen.h"

namespace brambleton {

void Mouse::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            next.position = Screen::FromWindowPoint(Vec2(event.motion.x, event.motion.y));
            next.finger = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            next.position = Screen::FromWindowPoint(Vec2(event.button.x, event.button.y));
            next.finger = false;
            Keyboard::Report(MouseButtonKey(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
            break;
        // A key press moves no pointer but ends the time of the finger, as `IsFinger` promises.
        case SDL_KEYDOWN: next.finger = false; break;
        case SDL_MOUSEWHEEL: next.wheel += static_cast<float>(event.wheel.y); break;
    }
}

void Mouse::FollowFinger(Vec2 position, bool down) {
    next.position = position;
    next.finger = true;
    Keyboard::Report(KeyCode::MouseLeft, down);
}

void Mouse::Advance() {
    before = now.position;
    now = next;
    // Notches add up within a frame and start over here, while position and finger carry on.
    next.wheel = 0;
}

}  // namespace brambleton
