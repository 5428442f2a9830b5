/*
 * Shows a key binding and, once accepted, waits for a key press to replace it. OnAccept starts
 * waitForKeyPress, which freezes the book and polls the keyboard frame by frame, while
 * ReceiveEvent can set cancel from outside the routine. Refresh rewrites the label from the live
 * binding except while rebinding. Changes go to KeyboardInput first, and UpdateSaveData then
 * copies them into the main user's save data.
 */
#include "game/menus/options/pickable_keyboard_binding.h"

#include "engine/input/keyboard.h"
#include "engine/system/log.h"
#include "engine/system/scope_exit.h"
#include "engine/ui/label.h"
#include "game/core/players/player.h"
#include "game/core/state/game_state.h"
#include "game/cursors/cursor.h"
#include "game/input/input_event.h"
#include "game/input/keyboard_input.h"
#include "game/menus/book/inventory_book.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {
namespace {

KeyboardInput& Keys() {
    return *GameState::GetInstance().Keyboard;
}

std::string TextFor(std::optional<KeyCode> code) {
    if (!code) return "";
    switch (*code) {
        case KeyCode::None: return "...";
        case KeyCode::UpArrow: return "↑";
        case KeyCode::DownArrow: return "↓";
        case KeyCode::LeftArrow: return "←";
        case KeyCode::RightArrow: return "→";
        // Keypad7 becomes No.7 and Alpha7 becomes 7.
        default: return ReplaceAll(ReplaceAll(EnumName(*code), "Keypad", "No."), "Alpha", "");
    }
}

/// The lowest key that went down in this frame; mouse buttons do not count.
std::optional<KeyCode> NewlyPressedKey() {
    std::optional<KeyCode> lowest;
    for (KeyCode key : Keyboard::KeysDown()) {
        if (!IsMouseButton(key) && (!lowest || key < *lowest)) lowest = key;
    }
    return lowest;
}

}  // namespace

REGISTER_COMPONENT(PickableKeyboardBinding);

void PickableKeyboardBinding::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Optional("KeyEvent", KeyEvent);
    fields.Optional("IsAltKey", IsAltKey);
}

void PickableKeyboardBinding::OnStart() {
    PickableButton::OnStart();
    Keys().AddReceiver(this);
}

void PickableKeyboardBinding::OnDestroy() {
    // Keys() goes through GameState, so it must not be called once that is destroyed.
    if (!GameState::wasDestroyed && initialized) Keys().RemoveReceiver(this);
}

std::optional<KeyCode> PickableKeyboardBinding::Binding() const {
    return IsAltKey ? Keys().GetAltKeyBinding(KeyEvent) : Keys().GetKeyBinding(KeyEvent);
}

void PickableKeyboardBinding::Bind(InputKey key, KeyCode code) const {
    IsAltKey ? Keys().RebindAltKey(key, code) : Keys().RebindKey(key, code);
}

void PickableKeyboardBinding::Refresh() {
    // Leaves the waiting text in place, and lets Delete be bound like any other key.
    if (rebinding) return;
    if (Keyboard::WentDown(KeyCode::Delete) && IsUnderKeyboardCursor()) {
        Bind(KeyEvent, KeyCode::None);
        UpdateSaveData();
    }
    buttonText->SetText(TextFor(Binding()));
}

bool PickableKeyboardBinding::IsUnderKeyboardCursor() const {
    return std::ranges::any_of(HoveredCursors, [](const Cursor* cursor) {
        const Controller* controller =
            cursor && cursor->LocalPlayer ? cursor->LocalPlayer->UseController().Get() : nullptr;
        return controller && controller->IsKeyboard();
    });
}

void PickableKeyboardBinding::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    buttonText->SetText("...?");
    Log::Info("{}{} Waiting for Rebind", IsAltKey ? "Alt " : "", EnumName(KeyEvent));
    StartRoutine(waitForKeyPress());
}

void PickableKeyboardBinding::ReceiveEvent(InputEvent& event) {
    if (rebinding && event.Key == InputKey::Esc && event.Valueb) cancel = true;
}

Routine PickableKeyboardBinding::waitForKeyPress() {
    rebinding = inventoryBook->FrozenOnPage = maskAll = true;
    cancel = false;
    // Runs when the routine ends, with a new key or without, so the book does not stay frozen. It
    // holds its own copy of the book reference, which may be null by then.
    const ScopeExit unfreeze([book = inventoryBook] {
        if (book) book->FrozenOnPage = false;
        ResetMasks();
    });

    // The key that accepted the button is not the answer.
    do {
        // Waits at least one frame, and goes on until a frame brings no new key.
        co_await NextFrame();
    } while (NewlyPressedKey());
    while (!cancel && !NewlyPressedKey()) co_await NextFrame();

    // Without a cancel the loop ended on a key, and the same frame gives it again, so code has a
    // value inside this branch.
    if (const std::optional<KeyCode> code = NewlyPressedKey(); !cancel) {
        Log::Info("{} rebound from {} to {}", EnumName(KeyEvent), Binding() ? EnumName(*Binding()) : "",
                  EnumName(*code));
        Bind(KeyEvent, *code);
        // A companion takes the same code, in the main or the alternative set like the key itself.
        if (const std::optional<InputKey> companion = KeyboardInput::CompanionOf(KeyEvent)) Bind(*companion, *code);
    }
    UpdateSaveData();
    // The label may refresh from here on, though the book stays frozen for the waits below.
    rebinding = false;

    // Nor is the new key to act on the book.
    co_await NextFrame();
    co_await NextStep();
    co_await EndOfFrame();
}

void PickableKeyboardBinding::UpdateSaveData() const {
    const std::optional<KeyCode> code = Binding();
    SaveFileData& save = StatTracker::Instance().GetSaveFileDataForMainUser();
    // Only an existing row is overwritten; none is added, and without a binding nothing changes.
    for (KeyBinding& row : IsAltKey ? save.DefaultAltKeys : save.DefaultKeys) {
        if (code && row.key == KeyEvent) row.code = *code;
    }
}

}  // namespace brambleton
