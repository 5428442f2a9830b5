#pragma once

#include <array>
#include <optional>
#include <span>

#include "game/input/device_controller.h"
#include "game/input/key_bindings.h"

namespace brambleton {

/// The one controller of the keyboard and the mouse. It also carries the player who plays by touch.
class KeyboardInput : public DeviceController {
public:
    /// What a save's bindings are reset to.
    static constexpr KeyBindingTable DefaultKeys = DefaultBindings(&DefaultBinding::primary);
    static constexpr KeyBindingTable DefaultAltKeys = DefaultBindings(&DefaultBinding::alternative);

    /// The key that menus and saves bind along with this one: a direction's ortho key, and `Back` with `Suicide`.
    static std::optional<InputKey> CompanionOf(InputKey key);

    KeyboardInput();

    ControllerType GetControllerType() const override { return ControllerType::KEYBOARD; }
    void SetInputDevice(InputDevice*) override {}
    InputDevice* GetInputDevice() const override { return nullptr; }
    void Reset() override { ForgetUser(); }

    /// In the next frame every receiver hears, as `ChangeMode`, whether the pointer is on.
    void AddReceiver(InputReceiver* receiver) override;

    /// The pointer is on while the mouse moves or clicks, and never beside the on-screen controls.
    bool mouseActive() const;
    bool IsUsingPosition() const override { return mouseActive(); }

    /// Whether the mouse, rather than a key, is what its player used last. Unlike the pointer, it stays so while the
    /// mouse rests.
    bool MouseUsedLast() const { return mouseUsedLast; }
    Vec2 GetVector(bool absolute) const override;

    /// `Accept` follows `Jump`, and is bound by itself only with `force`. What is not a key is ignored.
    void RebindKey(InputKey eventKey, KeyCode code, bool force = false) { Rebind(keys, eventKey, code, force); }
    void RebindAltKey(InputKey eventKey, KeyCode code, bool force = false) { Rebind(altKeys, eventKey, code, force); }

    /// Binds a save's rows, each with its companion. Its rows for `Accept` and `Back` have no say.
    void ApplyBindings(std::span<const KeyBinding> primary, std::span<const KeyBinding> alternative);

    /// Nothing for a key without an entry; `KeyCode::None` for an entry that is bound to nothing.
    std::optional<KeyCode> GetKeyBinding(InputKey key) const { return LookUp(keys, key); }
    std::optional<KeyCode> GetAltKeyBinding(InputKey key) const { return LookUp(altKeys, key); }

    /// A logical key is held while either of its keys is, goes down with the first and up with the last.
    bool RelatedInputKeyPressed(InputKey key) const;
    bool RelatedInputKeyDown(InputKey key) const;
    bool RelatedInputKeyUp(InputKey key) const;

    /// Since a text field last held the keyboard; 0 while one does.
    int FramesSinceUnlock() const { return framesSinceUnlock; }

private:
    using Bindings = std::array<std::optional<KeyCode>, InputKeyCount>;

    static constexpr int LongAgo = 999;  ///< Frames.

    static void Rebind(Bindings& bindings, InputKey key, KeyCode code, bool force);
    static void Apply(Bindings& bindings, std::span<const KeyBinding> rows);
    static std::optional<KeyCode> LookUp(const Bindings& bindings, InputKey key);
    std::array<KeyCode, 2> CodesOf(InputKey key) const;

    void OnCreate() override;
    void Poll() override;

    void Send(InputKey key, bool held, bool changed) { Notify({GetControlMask(), key, held, changed}); }

    /// Returns whether a direction is held.
    bool SendKeys();
    void NoteDeviceUsed();
    void UpdateMouse(bool directionHeld);
    void SendMouseButton(KeyCode button, std::initializer_list<InputKey> logicalKeys);
    void SendWheel();
    bool MovedEnoughToWake() const;
    void LetPointerRest(bool directionHeld);
    void SwitchPointer(bool on);

    Bindings keys;
    Bindings altKeys;
    int framesSinceUnlock = LongAgo;

    bool pointerOn = false;
    bool mouseUsedLast = false;
    Vec2 lastMousePos;
    Vec2 lastMouseActivePos;
    float mouseTimer = 0;  ///< Seconds for which the pointer has been on and still.
};

}  // namespace brambleton
