/*
 * Shows the key bound to one input and lets a click rebind it through a chain of routines.
 * `waitForNoKeys` lets held keys go, `waitForKeyPress` takes the next key or a cancel, and
 * `unfreezeNextFrame` releases the book, which is frozen on its page from the click on.
 * `rebinding` marks the wait, and `cancel` asks it to end. A new key goes to the keyboard input at
 * once and to the save data when the wait ends. The config component reaches the buttons below it
 * to cancel their waits or refresh them after a reset.
 */
#include "game/tablet/options/tablet_keyboard_binding_button.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/input/keyboard.h"
#include "engine/system/log.h"
#include "engine/system/text/enum_names.h"
#include "engine/system/text/strings.h"
#include "game/core/players/player.h"
#include "game/core/state/game_state.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller_monitor.h"
#include "game/input/input_event.h"
#include "game/input/keyboard_input.h"
#include "game/menus/book/inventory_book.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/tablet/widgets/tablet_text_label.h"

namespace brambleton {

REGISTER_COMPONENT(TabletKeyboardBindingButton);
REGISTER_COMPONENT(TabletKeyboardConfig);

namespace {

constexpr int FirstMouseButton = 323;
constexpr int LastJoystickButton = 509;

InventoryBook* BookAbove(const Component& component) {
    return component.FindInParents<InventoryBook>().Get();
}

}  // namespace

void TabletKeyboardBindingButton::Describe(Fields& fields) {
    TabletButton::Describe(fields);
    fields.Required("inputKey", inputKey);
    fields.Optional("isAltKey", isAltKey);
    fields.Required("textLabel", textLabel);
    fields.Operation<&TabletKeyboardBindingButton::OnClickButton>("OnClickButton");
}

// Both ends belong to the range: 323 and 509 are ignored, 322 and 510 are not. An ignored button
// that is held neither delays the rebinding nor becomes the new key.
bool TabletKeyboardBindingButton::IsIgnoredKey(int code) {
    return code >= FirstMouseButton && code <= LastJoystickButton;
}

std::string TabletKeyboardBindingButton::TextFor(KeyCode code) {
    switch (code) {
        case KeyCode::None: return "...";
        case KeyCode::UpArrow: return "↑";
        case KeyCode::DownArrow: return "↓";
        case KeyCode::RightArrow: return "→";
        case KeyCode::LeftArrow: return "←";
        default: break;
    }
    const std::string name = EnumName(code);
    // `Alpha7` is shown as `7`, and `Keypad7` as `No.7`, so the two stay distinct.
    if (code >= KeyCode::Alpha0 && code <= KeyCode::Alpha9) return ReplaceAll(name, "Alpha", "");
    if (code >= KeyCode::Keypad0 && code <= KeyCode::Keypad9) return ReplaceAll(name, "Keypad", "No.");
    return name;
}

void TabletKeyboardBindingButton::OnStart() {
    TabletButton::OnStart();
    Initialize();
}

void TabletKeyboardBindingButton::Initialize() {
    // A second call must not add the receiver again.
    if (initialized) return;
    keyboard = GameState::GetInstance().Keyboard;
    RefreshBinding();
    if (keyboard) keyboard->AddReceiver(this);
    initialized = true;
}

void TabletKeyboardBindingButton::OnDestroy() {
    // The keyboard was given a plain `this`, so it has to drop it before this object goes.
    if (keyboard) keyboard->RemoveReceiver(this);
    TabletButton::OnDestroy();
}

std::optional<KeyCode> TabletKeyboardBindingButton::CurrentBinding() const {
    if (!keyboard) return std::nullopt;
    return isAltKey ? keyboard->GetAltKeyBinding(inputKey) : keyboard->GetKeyBinding(inputKey);
}

void TabletKeyboardBindingButton::Bind(InputKey key, KeyCode code) const {
    if (!keyboard) return;
    isAltKey ? keyboard->RebindAltKey(key, code) : keyboard->RebindKey(key, code);
}

void TabletKeyboardBindingButton::RefreshBinding() {
    // A missing binding, as when there is no keyboard, becomes `None`, which is shown as `...`.
    boundKey = CurrentBinding().value_or(KeyCode::None);
    UpdateButtonText();
}

void TabletKeyboardBindingButton::UpdateButtonText() {
    textLabel->SetText(TextFor(boundKey));
    textLabel->UpdateDynamicText();
}

// A cursor may have no player, and a player no controller; neither counts as a keyboard.
bool TabletKeyboardBindingButton::KeyboardCursorOver() const {
    return std::ranges::any_of(TrackedCursors(), [](const Ref<PickCursor>& cursor) {
        const Player* player = cursor ? cursor->LocalPlayer.Get() : nullptr;
        const Controller* controller = player ? player->UseController().Get() : nullptr;
        return controller && controller->IsKeyboard();
    });
}

void TabletKeyboardBindingButton::OnUpdate() {
    TabletButton::OnUpdate();
    // During a rebinding the label has to keep its `...?`, and Delete can itself be chosen as the
    // new key.
    if (!initialized || rebinding) return;
    boundKey = CurrentBinding().value_or(KeyCode::None);
    if (Keyboard::WentDown(KeyCode::Delete) && KeyboardCursorOver()) {
        // `UpdateSaveData` writes `boundKey`, so this has to be set before it.
        boundKey = KeyCode::None;
        Bind(inputKey, KeyCode::None);
        UpdateSaveData();
    }
    UpdateButtonText();
}

void TabletKeyboardBindingButton::OnClickButton(PickCursor*) {
    // Asks a button that is still waiting to stop, so that two do not take the same key.
    if (const Ref<TabletKeyboardConfig> config = FindInParents<TabletKeyboardConfig>()) config->CancelCurrentBinding();
    textLabel->SetText("...?");
    rebinding = true;
    cancel = false;
    if (InventoryBook* book = BookAbove(*this)) book->FrozenOnPage = true;
    Log::Info("{}{} Waiting for Rebind", isAltKey ? "Alt " : "", EnumName(inputKey));
    StartRoutine(waitForNoKeys());
}

Routine TabletKeyboardBindingButton::waitForNoKeys() {
    // The press that opened the rebinding is never the new key.
    if (Keyboard::AnyHeld()) {
        while (std::ranges::any_of(Keyboard::KeysDown(), [](KeyCode key) { return !IsIgnoredKey(ToInt(key)); }))
            co_await NextFrame();
    }
    StartRoutine(waitForKeyPress());
}

Routine TabletKeyboardBindingButton::waitForKeyPress() {
    bool taken = false;
    while (true) {
        // A taken key ends the wait one pass later, so `rebinding` still holds `OnUpdate` back in
        // the frame of the press. Otherwise, choosing Delete could clear the binding just made.
        // After a cancel from Esc, `boundKey` is unchanged, and the save data and label get the
        // old key.
        if (taken || cancel) {
            UpdateSaveData();
            UpdateButtonText();
            Audio::Post("UI_UPad_Options_Control_Enter", GetObject());
            rebinding = false;
            cancel = false;
            StartRoutine(unfreezeNextFrame());
            co_return;
        }
        // The first key that is not ignored wins; others held in the same frame are dropped by the
        // `break`.
        for (const KeyCode key : Keyboard::KeysDown()) {
            if (IsIgnoredKey(ToInt(key))) continue;
            taken = true;
            const std::optional<KeyCode> old = CurrentBinding();
            Log::Info("{} rebound from {} to {}", EnumName(boundKey), old ? EnumName(*old) : "None", EnumName(key));
            Bind(inputKey, key);
            // An input that has a companion shares its key with it, so both are bound together.
            if (const std::optional<InputKey> companion = KeyboardInput::CompanionOf(inputKey)) Bind(*companion, key);
            boundKey = key;
            break;
        }
        co_await NextFrame();
    }
}

Routine TabletKeyboardBindingButton::unfreezeNextFrame() {
    co_await NextStep();
    co_await EndOfFrame();
    // The book is looked up afresh after the waits, and there may be none.
    if (InventoryBook* book = BookAbove(*this)) book->FrozenOnPage = false;
}

void TabletKeyboardBindingButton::ReceiveEvent(InputEvent& event) {
    if (!rebinding || event.Key != InputKey::Esc || !event.IsPress()) return;
    // This only sets the flag. `waitForKeyPress` acts on it at its next pass, or at its first if
    // held keys are still being waited out.
    cancel = true;
    StartRoutine(unfreezeNextFrame());
}

void TabletKeyboardBindingButton::CancelRebind() {
    if (!rebinding) return;
    cancel = true;
    StartRoutine(unfreezeNextFrame());
}

void TabletKeyboardBindingButton::UpdateSaveData() {
    if (!ControllerMonitor::Instance().IsMainControllerSet()) return;
    SaveFileData& save = StatTracker::Instance().GetSaveFileDataForMainUser();
    // Only rows that already exist change; an input without one is not added.
    for (KeyBinding& row : isAltKey ? save.DefaultAltKeys : save.DefaultKeys)
        if (row.key == inputKey) row.code = boundKey;
}

void TabletKeyboardConfig::Describe(Fields& fields) {
    fields.Operation<&TabletKeyboardConfig::OnClickReset>("OnClickReset");
}

void TabletKeyboardConfig::CancelCurrentBinding() {
    // Inactive buttons are included, as one may have been hidden with its rebinding still marked.
    for (const Ref<TabletKeyboardBindingButton>& button :
         FindAllInChildren<TabletKeyboardBindingButton>(Inactive::Include))
        button->CancelRebind();
}

void TabletKeyboardConfig::OnClickReset(PickCursor*) {
    StatTracker::Instance().ClearKeybindings();
    for (const Ref<TabletKeyboardBindingButton>& button :
         FindAllInChildren<TabletKeyboardBindingButton>(Inactive::Include)) {
        button->CancelRebind();
        // A cancelled wait still writes `boundKey` to the save data at its next pass. Refreshing
        // it here first keeps the key from before the reset from being written back.
        button->RefreshBinding();
    }
}

}  // namespace brambleton
