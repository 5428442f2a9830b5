#include "engine/input/keyboard.h"

#include <SDL_events.h>

#include "engine/input/button_state.h"
#include "engine/input/internal/key_mapping.h"
#include "engine/system/containers.h"

namespace brambleton {
namespace {

std::array<ButtonState, KeyCodeCount> keys;
std::vector<KeyCode> keysDown;

const ButtonState& StateOf(KeyCode key) {
    return keys[IsValidIndex(keys, ToInt(key)) ? ToInt(key) : 0];
}

}  // namespace

bool Keyboard::IsHeld(KeyCode key) {
    return StateOf(key).IsHeld();
}

bool Keyboard::WentDown(KeyCode key) {
    return StateOf(key).WentDown();
}

bool Keyboard::WentUp(KeyCode key) {
    return StateOf(key).WentUp();
}

bool Keyboard::AnyHeld() {
    return std::ranges::any_of(keys, &ButtonState::IsHeld);
}

std::span<const KeyCode> Keyboard::KeysDown() {
    return keysDown;
}

void Keyboard::Handle(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        Report(ToKeyCode(event.key.keysym), event.type == SDL_KEYDOWN);
    }
}

void Keyboard::Report(KeyCode key, bool down) {
    if (key != KeyCode::None) keys[ToInt(key)].Report(down);
}

void Keyboard::Forget() {
    keys = {};
    keysDown.clear();
}

void Keyboard::Advance() {
    keysDown.clear();
    for (int code = 0; code < KeyCodeCount; ++code) {
        keys[code].Advance();
        if (keys[code].WentDown()) keysDown.push_back(static_cast<KeyCode>(code));
    }
}

}  // namespace brambleton
