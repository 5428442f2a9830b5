/*
 * Keeps at most one text field as the holder of the input lock, in state shared by all
 * controllers. Locking, swapping and unlocking go through `SetLockedInputFieldInternal`, which
 * moves the focus and raises a flag when the lock ends without a successor.
 */
#include "engine/ui/text_field.h"
#include "game/input/keyboard_input.h"

namespace brambleton {
namespace {

constexpr int RecentFrames = 3;

Ref<TextField> lockedInputField;
bool justUnlocked = false;

}  // namespace

void Controller::LockInputField(TextField& field, std::function<void(const std::string&)> onEndEdit,
                                bool unlockOnEndEdit) {
    SetLockedInputFieldInternal(&field);
    // Earlier listeners are dropped, so locking the same field twice does not run two callbacks.
    field.EditEnded = {};
    field.EditEnded.ConnectForever([onEndEdit = std::move(onEndEdit), unlockOnEndEdit](const std::string& value) {
        // The lock is released before the callback runs, so a callback that locks another field
        // keeps that new lock.
        if (unlockOnEndEdit) UnlockInputField();
        if (onEndEdit) onEndEdit(value);
    });
}

void Controller::UnlockInputField() {
    SetLockedInputFieldInternal(nullptr);
}

void Controller::SetLockedInputFieldInternal(TextField* field) {
    const bool wasLocked = InputFieldIsActive();
    // The lock is given up before the editing ends, because the field's listener comes back here to unlock it.
    if (wasLocked && lockedInputField != field) std::exchange(lockedInputField, nullptr)->Unfocus();
    if (field) {
        lockedInputField = field;
        field->Focus();
    }
    // Swapping one field for another leaves the flag alone, since a lock is still held.
    if (wasLocked && !InputFieldIsActive()) justUnlocked = true;
}

TextField* Controller::LockedInputField() {
    return lockedInputField.Get();
}

bool Controller::InputFieldIsActive() {
    return lockedInputField;
}

bool Controller::InputFieldWasActiveRecently() {
    for (const Ref<Controller>& controller : allControllers) {
        // The first keyboard found decides; counts of 0, 1 and 2 frames are recent.
        if (auto keyboard = controller.As<KeyboardInput>()) return keyboard->FramesSinceUnlock() < RecentFrames;
    }
    return false;
}

bool Controller::TakeJustUnlocked() {
    // Reading clears the flag, so one unlock is reported once.
    return std::exchange(justUnlocked, false);
}

}  // namespace brambleton
