#pragma once

#include "engine/input/key_code.h"
#include "game/input/input_key.h"
#include "game/input/input_receiver.h"
#include "game/menus/buttons/pickable_button.h"

namespace brambleton {

/// Shows the keyboard key of one logical key, and rebinds it to the next one pressed. Escape cancels; Delete, under
/// the keyboard player's cursor, clears it.
class PickableKeyboardBinding : public PickableButton, public InputReceiver {
public:
    void Describe(Fields& fields) override;
    void OnAccept(PickCursor& cursor) override;
    void ReceiveEvent(InputEvent& event) override;

private:
    void OnStart() override;
    void OnDestroy() override;
    void Refresh() override;

    std::optional<KeyCode> Binding() const;
    void Bind(InputKey key, KeyCode code) const;
    void UpdateSaveData() const;
    bool IsUnderKeyboardCursor() const;
    Routine waitForKeyPress();

    InputKey KeyEvent{};
    bool IsAltKey = false;
    bool rebinding = false;
    bool cancel = false;
};

}  // namespace brambleton
