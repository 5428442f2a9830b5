/*
 * Translates between SDL's key numbers and `KeyCode` by tables of runs, in which a whole stretch
 * of keys shares one offset. An incoming key is looked up by its symbol first and by its place
 * second, while the way back to SDL uses the symbol table alone. Mouse buttons have a mapping of
 * their own.
 */
#include "engine/input/internal/key_mapping.h"

#include <SDL_mouse.h>

namespace brambleton {
namespace {

/// Keys that follow each other in both numberings.
struct KeyRun {
    // A keycode in `keysBySymbol`, a scancode in `keysByPlace`; the two numberings must not be
    // mixed within a table.
    int sdl;
    KeyCode first;
    int length = 1;
};

// A run may be longer than one only where both sides count alike. SDL puts keypad 0 after 9 and
// the down arrow before the up arrow, so those keys stand alone.
constexpr KeyRun keysBySymbol[] = {
    {SDLK_BACKSPACE, KeyCode::Backspace, 2},
    {SDLK_RETURN, KeyCode::Return},
    {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_SPACE, KeyCode::Space, SDLK_AT - SDLK_SPACE + 1},
    {SDLK_LEFTBRACKET, KeyCode::LeftBracket, SDLK_DELETE - SDLK_LEFTBRACKET + 1},
    {SDLK_CLEAR, KeyCode::Clear},
    {SDLK_PAUSE, KeyCode::Pause},
    {SDLK_KP_0, KeyCode::Keypad0},
    {SDLK_KP_1, KeyCode::Keypad1, 9},
    {SDLK_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDLK_KP_DIVIDE, KeyCode::KeypadDivide, 5},
    {SDLK_KP_EQUALS, KeyCode::KeypadEquals},
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_RIGHT, KeyCode::RightArrow, 2},
    {SDLK_INSERT, KeyCode::Insert, 2},
    {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_F1, KeyCode::F1, 12},
    {SDLK_F13, KeyCode::F13, 3},
    {SDLK_NUMLOCKCLEAR, KeyCode::NumLock},
    {SDLK_CAPSLOCK, KeyCode::CapsLock},
    {SDLK_SCROLLLOCK, KeyCode::ScrollLock},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_LGUI, KeyCode::LeftSystem},
    {SDLK_RGUI, KeyCode::RightSystem},
};

// Reached only by keys whose symbol is in no run above. The digit 0 is separate because its
// scancode follows that of 9.
constexpr KeyRun keysByPlace[] = {
    {SDL_SCANCODE_A, KeyCode::A, 26},
    {SDL_SCANCODE_1, KeyCode::Alpha1, 9},
    {SDL_SCANCODE_0, KeyCode::Alpha0},
    {SDL_SCANCODE_MINUS, KeyCode::Minus},
    {SDL_SCANCODE_EQUALS, KeyCode::Equals},
    {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket},
    {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
    {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
    {SDL_SCANCODE_COMMA, KeyCode::Comma},
    {SDL_SCANCODE_PERIOD, KeyCode::Period, 2},
};

// Keypad 3 lies two past the start of the run at `SDLK_KP_1`, so it becomes `Keypad1` plus 2,
// which is `Keypad3`.
KeyCode LookUp(std::span<const KeyRun> runs, int sdl) {
    for (const KeyRun& run : runs) {
        if (sdl >= run.sdl && sdl - run.sdl < run.length) return static_cast<KeyCode>(ToInt(run.first) + sdl - run.sdl);
    }
    return KeyCode::None;
}

}  // namespace

KeyCode ToKeyCode(const SDL_Keysym& key) {
    const KeyCode bySymbol = LookUp(keysBySymbol, key.sym);
    // On a Russian layout the key at the place of A bears a Cyrillic letter, finds no symbol, and
    // becomes `KeyCode::A` by its scancode.
    return bySymbol != KeyCode::None ? bySymbol : LookUp(keysByPlace, key.scancode);
}

SDL_Keycode ToSdlKey(KeyCode key) {
    for (const KeyRun& run : keysBySymbol) {
        // `KeypadPlus` (270) is 3 past `KeypadDivide` (267), which gives `SDLK_KP_PLUS`. Mouse
        // buttons fall in no run and end as unknown.
        const int offset = ToInt(key) - ToInt(run.first);
        if (offset >= 0 && offset < run.length) return run.sdl + offset;
    }
    return SDLK_UNKNOWN;
}

// Spelled out because SDL counts the middle button before the right one, and `KeyCode` the other
// way round.
KeyCode MouseButtonKey(int sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return KeyCode::MouseLeft;
        case SDL_BUTTON_RIGHT: return KeyCode::MouseRight;
        case SDL_BUTTON_MIDDLE: return KeyCode::MouseMiddle;
        case SDL_BUTTON_X1: return KeyCode::MouseBack;
        case SDL_BUTTON_X2: return KeyCode::MouseForward;
        default: return KeyCode::None;
    }
}

}  // namespace brambleton
