/*
 * Turns a glyph set and a button's key into a sprite and a label. `UpdateButton` picks the set,
 * refreshes the fade each frame, and goes further only if the key, the set or the mouse choice
 * differs from what the button last drew. It then records the new state and passes on the glyph
 * from `PadGlyph` or `KeyboardGlyph`. The pad lookup finds art by a column number, the keyboard
 * lookup by the key code bound at that moment.
 */
#include "engine/ui/canvas_group.h"
#include "game/core/state/game_state.h"
#include "game/input/glyphs/multi_controller_button.h"
#include "game/input/glyphs/multi_controller_ui_manager.h"
#include "game/input/keyboard_input.h"
#include "game/input/switch_controller.h"

namespace brambleton {
namespace {

constexpr const char* Unknown = "???";
constexpr int FaceButtonCount = 4;

/// The key's place in a pad's list of buttons; -1 if it has none.
int PadColumn(InputKey key) {
    switch (key) {
        case InputKey::Jump:
        case InputKey::Accept: return 0;
        case InputKey::Suicide:
        case InputKey::Back: return 1;
        case InputKey::Sprint: return 2;
        case InputKey::Inventory: return 3;
        case InputKey::RotateLeft: return 4;
        case InputKey::RotateRight: return 5;
        default: return -1;
    }
}

bool IsDirection(InputKey key) {
    return key == InputKey::Up || key == InputKey::Down || key == InputKey::Left || key == InputKey::Right;
}

KeyCode BoundKey(GlyphSet set, InputKey key) {
    const KeyboardInput& keyboard = *GameState::GetInstance().Keyboard;
    const KeyCode alternative = keyboard.GetAltKeyBinding(key).value_or(KeyCode::None);
    // The alternative binding serves only the alternate set; a key without one falls back to its
    // main binding, and `None` comes out if that is missing too.
    if (set == GlyphSet::KeyboardAndMouseAlt && alternative != KeyCode::None) return alternative;
    return keyboard.GetKeyBinding(key).value_or(KeyCode::None);
}

std::string PlainKeyLabel(KeyCode code) {
    // Both tables follow the order of the key codes, counted from `KeypadPeriod` and from
    // `UpArrow`, and must stay in step with the enum. An offset of 2 from `KeypadPeriod` gives
    // "#*".
    constexpr const char* keypadSigns[] = {"#.", "#/", "#*", "#-", "#+", "#⏎", "#="};
    constexpr const char* arrows[] = {"↑", "↓", "→", "←"};
    const auto past = [&](KeyCode first) { return ToInt(code) - ToInt(first); };

    if (code >= KeyCode::Keypad0 && code <= KeyCode::Keypad9) return "#" + std::to_string(past(KeyCode::Keypad0));
    // Codes before the first entry give a negative offset, which the index check has to turn away.
    if (IsValidIndex(keypadSigns, past(KeyCode::KeypadPeriod))) return keypadSigns[past(KeyCode::KeypadPeriod)];
    if (IsValidIndex(arrows, past(KeyCode::UpArrow))) return arrows[past(KeyCode::UpArrow)];

    const std::string name = EnumName(code);
    // Names of one or two characters are shown as they are; three or more give way to the
    // placeholder.
    return name.size() < 3 ? name : Unknown;
}

}  // namespace

void MultiControllerUIManager::UpdateButton(MultiControllerButton& button) const {
    GlyphSet set = button.isJoinIndicator ? currentControllerTypeJoinIndicator : currentControllerTypeRegular;
    if (button.forceControllerType) set = button.forcedControllerType;
    // Set before the early return, because the fade moves on every frame while the glyph stays the
    // same.
    button.canvasGroup->alpha = button.forceControllerType ? 1 : CycleAlpha();
    if (!ButtonNeedsUpdate(button, set)) return;

    const bool mouse = button.ShowsMouseButtons();
    button.drawn = {button.inputKey, set, mouse};
    const bool keyboard = set == GlyphSet::KeyboardAndMouse || set == GlyphSet::KeyboardAndMouseAlt;
    const Glyph glyph = keyboard ? KeyboardGlyph(set, button.inputKey, mouse) : PadGlyph(set, button.inputKey);
    button.Show(glyph.sprite, glyph.label);
}

bool MultiControllerUIManager::ButtonNeedsUpdate(const MultiControllerButton& button, GlyphSet set) {
    // An empty `drawn`, as `MarkDirty` leaves it, equals no value and so forces a redraw.
    return button.drawn != MultiControllerButton::Drawn{button.inputKey, set, button.ShowsMouseButtons()};
}

float MultiControllerUIManager::CycleAlpha() const {
    const float fromNearerSwitch = std::min(switchTimer, switchDelaySeconds - switchTimer);
    // With a delay of 1 and a fade of 0.1, alpha rises during the first 0.1 seconds and falls
    // during the last: at 0.95, 0.05 / 0.1 gives 0.5. The clamp holds it at 0 when the timer has
    // already run past the delay.
    return Clamp01(fromNearerSwitch / (switchDelaySeconds * fadeDuration));
}

MultiControllerUIManager::Glyph MultiControllerUIManager::PadGlyph(GlyphSet set, InputKey key) const {
    int column = PadColumn(key);
    // The comparison depends on the order of `GlyphSet`: a set placed after `Switch` is swapped as
    // well.
    const bool facesSwapped = set >= GlyphSet::Switch && SwitchController::UseAltButtonLayout();
    // Flipping the lowest bit trades 0 with 1 and 2 with 3, so accept changes places with back,
    // and sprint with inventory. Columns 4 and 5 stay put, and -1 becomes -2, which is still no
    // place in the list.
    if (facesSwapped && column < FaceButtonCount) column ^= 1;

    for (const PadArt& pad : pads) {
        if (!Contains(pad.sets, set)) continue;
        if (IsValidIndex(pad.buttons, column)) return {pad.buttons[column], ""};
        // A matching pad with neither a button nor a stick for the key does not end the search; a
        // later one may supply it.
        if (IsDirection(key) && pad.stick) return {pad.stick, ""};
    }
    return {KeyboardKeySprite, Unknown};
}

MultiControllerUIManager::Glyph MultiControllerUIManager::KeyboardGlyph(GlyphSet set, InputKey key,
                                                                        bool preferMouseButtons) const {
    // Mouse art is chosen before the bindings are read, so it shows whatever keys are bound.
    // `Jump` is not covered and keeps its key.
    if (preferMouseButtons && key == InputKey::Accept) return {MouseLeftButton, ""};
    if (preferMouseButtons && (key == InputKey::Back || key == InputKey::Suicide)) return {MouseRightButton, ""};

    switch (const KeyCode code = BoundKey(set, key)) {
        case KeyCode::Backspace: return {KeyboardShiftSprite, "⌫"};
        case KeyCode::Tab: return {KeyboardShiftSprite, "↹"};
        case KeyCode::Return: return {KeyboardReturnSprite, "⏎"};
        case KeyCode::Space: return {KeyboardSpacebarSprite, ""};
        case KeyCode::RightShift:
        case KeyCode::LeftShift: return {KeyboardShiftSprite, "⇧"};
        case KeyCode::RightControl:
        case KeyCode::LeftControl: return {KeyboardAltSprite, "Ctrl"};
        case KeyCode::RightAlt:
        case KeyCode::LeftAlt: return {KeyboardAltSprite, "Alt"};
        case KeyCode::RightCommand:
        case KeyCode::LeftCommand:
        case KeyCode::LeftSystem:
        case KeyCode::RightSystem: return {KeyboardAltSprite, "⌘"};
        default: return {KeyboardKeySprite, PlainKeyLabel(code)};
    }
}

}  // namespace brambleton
