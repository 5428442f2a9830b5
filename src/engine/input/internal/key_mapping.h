#pragma once

#include <SDL_keyboard.h>

#include "engine/input/key_code.h"

namespace brambleton {

/// The key by what is printed on it; where that is not ASCII, by its place on a US keyboard.
KeyCode ToKeyCode(const SDL_Keysym& key);

/// `SDLK_UNKNOWN` for what is not a key of the keyboard.
SDL_Keycode ToSdlKey(KeyCode key);

/// `KeyCode::None` for a button past the fifth.
KeyCode MouseButtonKey(int sdlButton);

}  // namespace brambleton
