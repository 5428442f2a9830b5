#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_device.h"
#include "engine/scene/objects/component.h"
#include "engine/scene/signal.h"

namespace brambleton {

class Camera;
class Label;
class TouchButtonControl;
class TouchControl;

/// The on-screen controls, which act as one more pad. The first manager lasts for the run; while there is none, all
/// here reads as off and setting it does nothing.
class TouchManager : public Component {
public:
    void Describe(Fields& fields) override;

    static bool Exists() { return instance; }
    static InputDevice* Device() { return instance ? &instance->device : nullptr; }

    /// The one test for playing by touch: a finger joined the main menu, or the game was launched for touch and no
    /// gamepad leads. Without it the keyboard and the mouse play as they do on any desktop.
    static bool MainPlayerUsesTouch();

    /// To be told, as it joins the main menu, whether the main controller is the keyboard's, which carries touch too.
    static void OnMainControllerChanged(bool isTouchInput);

    /// Its opposite does not mean touch: ask `MainPlayerUsesTouch` for that.
    static bool IsMainControllerGamepad() { return instance && instance->mainControllerIsGamepad; }

    /// While they are enabled the mouse is not read.
    static bool ControlsEnabled() { return instance && instance->controlsEnabled; }
    static void SetControlsEnabled(bool enable);

    /// Emitted by every `SetControlsEnabled`, changed or not.
    static inline Signal<bool> OnTouchControlsEnabledChanged;

    /// Keeps the start button when the rest go, from the next `SetControlsEnabled` on.
    static void ForceShowStartButton(bool state);

    static bool ShowRotationButtonLayout() { return instance && instance->showRotationButtonLayout; }
    static void SetShowRotationButtonLayout(bool show);
    static void UpdateRotationText(std::string_view localizedText);

    static bool ShowEmoteButton();
    static void SetShowEmoteButton(bool show);
    static void ReleaseEmoteButton();

private:
    void OnCreate() override;
    void OnLateUpdate() override;

    void PollControls();
    void EnableControls(bool enable);
    void ShowRotateButtons(bool show);

    static inline Ref<TouchManager> instance;

    Ref<Camera> camera;
    Ref<TouchControl> startButton;
    Ref<TouchControl> rotateLeftButton;
    Ref<TouchControl> rotateRightButton;
    Ref<TouchButtonControl> emoteButton;
    Ref<Label> rotateTextLeft;
    Ref<Label> rotateTextRight;
    bool controlsEnabled = false;
    bool showRotationButtonLayout = false;

    InputDevice device{"Touch Screen", InputDevice::Kind::TouchScreen};
    std::vector<Ref<TouchControl>> controls;  ///< Where two overlap, the earlier gets the finger.
    std::string rotateStringCache;
    bool forceShowStartButton = false;
    bool mainControllerIsGamepad = false;
    bool joinedByFinger = false;
};

}  // namespace brambleton
