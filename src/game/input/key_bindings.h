/*
 * Lists which physical keys stand for which rebindable control, and can turn that list into tables
 * of bindings at compile time. Each control has one row with a primary and an alternative key, and
 * `DefaultBindings` extracts one of those columns as a table of its own. The table type takes its
 * length from the list, so a new row lengthens both tables.
 */
#pragma once

#include <array>

#include "engine/input/key_code.h"
#include "game/input/input_key.h"

namespace brambleton {

struct KeyBinding {
    InputKey key{};
    KeyCode code = KeyCode::None;

    bool operator==(const KeyBinding&) const = default;
};

struct DefaultBinding {
    InputKey key;
    KeyCode primary;
    KeyCode alternative = KeyCode::None;
};

/// The controls that the player can rebind.
inline constexpr DefaultBinding RebindableControls[] = {
    {InputKey::Up, KeyCode::W, KeyCode::UpArrow},
    {InputKey::Down, KeyCode::S, KeyCode::DownArrow},
    {InputKey::Left, KeyCode::A, KeyCode::LeftArrow},
    {InputKey::Right, KeyCode::D, KeyCode::RightArrow},
    {InputKey::Jump, KeyCode::Space},
    {InputKey::Suicide, KeyCode::B, KeyCode::Backspace},
    {InputKey::Sprint, KeyCode::LeftShift},
    {InputKey::Inventory, KeyCode::R},
    {InputKey::Zoom, KeyCode::Z},
    {InputKey::RotateLeft, KeyCode::Q},
    {InputKey::RotateRight, KeyCode::E},
    {InputKey::Start, KeyCode::Return},
    {InputKey::Pause, KeyCode::Escape},
    {InputKey::Scoreboard, KeyCode::Tab},
    {InputKey::Accept, KeyCode::Return, KeyCode::Space},
    {InputKey::Back, KeyCode::B, KeyCode::Backspace},
    {InputKey::Up2, KeyCode::I, KeyCode::Keypad8},
    {InputKey::Down2, KeyCode::K, KeyCode::Keypad2},
    {InputKey::Left2, KeyCode::J, KeyCode::Keypad4},
    {InputKey::Right2, KeyCode::L, KeyCode::Keypad6},
    {InputKey::Chat, KeyCode::T},
    {InputKey::LeftTrigger, KeyCode::V},
};

using KeyBindingTable = std::array<KeyBinding, std::size(RebindableControls)>;

// `column` picks the member to copy, and rows keep their order: the `Jump` row gives {Jump, Space}
// for `primary` and {Jump, None} for `alternative`.
constexpr KeyBindingTable DefaultBindings(KeyCode DefaultBinding::*column) {
    KeyBindingTable table;
    for (size_t row = 0; row < table.size(); ++row)
        table[row] = {RebindableControls[row].key, RebindableControls[row].*column};
    return table;
}

}  // namespace brambleton
