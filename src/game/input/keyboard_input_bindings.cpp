/*
 * Keeps the two tables from logical keys to physical ones, and answers from them whether a logical
 * key is held, pressed or let go. Defaults and saved rows both come in through `Apply`, which
 * binds a row's companion too, and writes end in `Rebind`, which ties `Accept` to `Jump`. The
 * queries read both tables through `CodesOf`, so two physical keys act as one.
 */
#include "engine/input/keyboard.h"
#include "engine/system/containers.h"
#include "game/input/keyboard_input.h"

namespace brambleton {
namespace {

/// No menu rebinds these, and they have no alternative.
constexpr KeyBinding fixedKeys[] = {
    {InputKey::OrthoUp2, KeyCode::Alpha1},   {InputKey::OrthoRight2, KeyCode::Alpha2},
    {InputKey::OrthoDown2, KeyCode::Alpha3}, {InputKey::OrthoLeft2, KeyCode::Alpha4},
    {InputKey::Esc, KeyCode::Escape},
};

}  // namespace

KeyboardInput::KeyboardInput() {
    ApplyBindings(DefaultKeys, DefaultAltKeys);
    for (auto [key, code] : fixedKeys) RebindKey(key, code);
}

std::optional<InputKey> KeyboardInput::CompanionOf(InputKey key) {
    switch (key) {
        case InputKey::Up: return InputKey::OrthoUp;
        case InputKey::Down: return InputKey::OrthoDown;
        case InputKey::Left: return InputKey::OrthoLeft;
        case InputKey::Right: return InputKey::OrthoRight;
        case InputKey::Suicide: return InputKey::Back;
        default: return std::nullopt;
    }
}

void KeyboardInput::ApplyBindings(std::span<const KeyBinding> primary, std::span<const KeyBinding> alternative) {
    Apply(keys, primary);
    Apply(altKeys, alternative);
}

void KeyboardInput::Apply(Bindings& bindings, std::span<const KeyBinding> rows) {
    for (auto [key, code] : rows) {
        // `Back` takes its key from the `Suicide` row, so a row of its own must not overwrite
        // that.
        if (key == InputKey::Back) continue;
        Rebind(bindings, key, code, false);
        if (auto companion = CompanionOf(key)) Rebind(bindings, *companion, code, false);
    }
}

// `Accept` without `force` is dropped, so the default `Accept` row with Return has no effect: the
// `Jump` row sets both to Space.
void KeyboardInput::Rebind(Bindings& bindings, InputKey key, KeyCode code, bool force) {
    if (!IsValidIndex(bindings, ToInt(key)) || key == InputKey::NoKey || (key == InputKey::Accept && !force)) return;
    bindings[ToInt(key)] = code;
    if (key == InputKey::Jump) bindings[ToInt(InputKey::Accept)] = code;
}

std::optional<KeyCode> KeyboardInput::LookUp(const Bindings& bindings, InputKey key) {
    return IsValidIndex(bindings, ToInt(key)) ? bindings[ToInt(key)] : std::nullopt;
}

std::array<KeyCode, 2> KeyboardInput::CodesOf(InputKey key) const {
    return {GetKeyBinding(key).value_or(KeyCode::None), GetAltKeyBinding(key).value_or(KeyCode::None)};
}

bool KeyboardInput::RelatedInputKeyPressed(InputKey key) const {
    return std::ranges::any_of(CodesOf(key), Keyboard::IsHeld);
}

bool KeyboardInput::RelatedInputKeyDown(InputKey key) const {
    // With W and UpArrow on `Up`, pressing UpArrow while W is held is no new press; both going
    // down in one frame is one.
    auto staysHeld = [](KeyCode code) { return Keyboard::IsHeld(code) && !Keyboard::WentDown(code); };
    return std::ranges::any_of(CodesOf(key), Keyboard::WentDown) && std::ranges::none_of(CodesOf(key), staysHeld);
}

bool KeyboardInput::RelatedInputKeyUp(InputKey key) const {
    return std::ranges::any_of(CodesOf(key), Keyboard::WentUp) && !RelatedInputKeyPressed(key);
}

}  // namespace brambleton
