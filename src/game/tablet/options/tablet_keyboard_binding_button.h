#pragma once

#include <optional>
#include <string>

#include "engine/input/key_code.h"
#include "game/input/input_key.h"
#include "game/input/input_receiver.h"
#include "game/tablet/widgets/tablet_button.h"

namespace brambleton {

class KeyboardInput;
class TabletTextLabel;

/// Shows the key of one control, primary or alternative, and binds it to the next key pressed after a click. Esc
/// cancels; Delete, pressed while a keyboard player's cursor is over it, unbinds it. A key may serve several controls.
class TabletKeyboardBindingButton : public TabletButton, public InputReceiver {
public:
    void Describe(Fields& fields) override;
    void ReceiveEvent(InputEvent& event) override;

    void Initialize();
    void RefreshBinding();
    void UpdateButtonText();
    /// Into the main user's save, which is written when it is next stored.
    void UpdateSaveData();

    void OnClickButton(PickCursor* cursor);
    void CancelRebind();

    /// Mouse and joystick buttons are never bound.
    static bool IsIgnoredKey(int code);
    static std::string TextFor(KeyCode code);

    bool Rebinding() const { return rebinding; }
    KeyCode BoundKey() const { return boundKey; }
    InputKey Input() const { return inputKey; }
    bool IsAltKey() const { return isAltKey; }

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    std::optional<KeyCode> CurrentBinding() const;
    void Bind(InputKey key, KeyCode code) const;
    bool KeyboardCursorOver() const;
    Routine waitForNoKeys();
    Routine waitForKeyPress();
    Routine unfreezeNextFrame();

    InputKey inputKey = InputKey::Jump;
    bool isAltKey = false;
    KeyCode boundKey = KeyCode::None;
    Ref<TabletTextLabel> textLabel;
    Ref<KeyboardInput> keyboard;
    bool initialized = false;
    bool rebinding = false;
    bool cancel = false;
};

/// Above a page of binding buttons: resets them all to the defaults.
class TabletKeyboardConfig : public Component {
public:
    void Describe(Fields& fields) override;

    void CancelCurrentBinding();
    void OnClickReset(PickCursor* cursor);
};

}  // namespace brambleton
