/*
 * Numbers keys and mouse buttons in one range from 0 to 329, so that a code can serve as an index
 * into a table of `KeyCodeCount` entries. The printable keys have their ASCII codes, and the rest
 * follow from 256 up.
 */
#pragma once

#include "engine/system/text/enum_names.h"

namespace brambleton {

// clang-format off
/// A key or a mouse button. Saves store these numbers, and players see these names.
enum class KeyCode {
    None = 0,
    Backspace = 8, Tab, Clear = 12, Return, Pause = 19, Escape = 27,
    Space = 32, Exclaim, DoubleQuote, Hash, Dollar, Percent, Ampersand, Quote, LeftParen, RightParen, Asterisk, Plus,
    Comma, Minus, Period, Slash,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Colon, Semicolon, Less, Equals, Greater, Question, At,
    LeftBracket = 91, Backslash, RightBracket, Caret, Underscore, BackQuote,
    // Letters take the lower-case ASCII codes, so `A` is 97 and the codes from 65 to 90 stay
    // unnamed.
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    LeftBrace, Bar, RightBrace, Tilde, Delete,
    Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter, KeypadEquals,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow, Insert, Home, End, PageUp, PageDown,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15,
    NumLock = 300, CapsLock, ScrollLock,
    RightShift = 303, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt,
    RightCommand, LeftCommand, LeftSystem, RightSystem,
    MouseLeft = 323, MouseRight, MouseMiddle, MouseBack, MouseForward,
};
// clang-format on

inline constexpr int KeyCodeCount = 330;

template <>
inline constexpr std::pair<int, int> EnumRange<KeyCode>{0, KeyCodeCount - 1};

// True from 323 to 329. The upper bound is needed because a `KeyCode` cast from a number may lie
// past the range.
constexpr bool IsMouseButton(KeyCode key) {
    return key >= KeyCode::MouseLeft && ToInt(key) < KeyCodeCount;
}

}  // namespace brambleton
