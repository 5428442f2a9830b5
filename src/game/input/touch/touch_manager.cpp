/*
 * Runs the on-screen controls as one pad. Whenever touches are polled, new fingers are offered to
 * the controls, which then write what they hold into a shared device. One instance carries all the
 * state, and the static functions forward to it or do nothing without it. On creation the controls
 * must be bound to the camera and the device before polling is connected, since a poll reaches
 * them at once.
 */
#include "game/input/touch/touch_manager.h"

#include "engine/input/input.h"
#include "engine/input/input_devices.h"
#include "engine/input/mouse.h"
#include "engine/input/touches.h"
#include "engine/render/camera.h"
#include "engine/ui/label.h"
#include "game/input/touch/touch_button_control.h"

namespace brambleton {

REGISTER_COMPONENT(TouchManager);

void TouchManager::Describe(Fields& fields) {
    fields.Required("camera", camera);
    fields.Required("startButton", startButton);
    fields.Required("rotateLeftButton", rotateLeftButton);
    fields.Required("rotateRightButton", rotateRightButton);
    fields.Required("emoteButton", emoteButton);
    fields.Required("rotateTextLeft", rotateTextLeft);
    fields.Required("rotateTextRight", rotateTextRight);
    fields.Optional("controlsEnabled", controlsEnabled);
    fields.Optional("showRotationButtonLayout", showRotationButtonLayout);
}

void TouchManager::OnCreate() {
    // A second manager leaves before it binds, connects or attaches anything, so the first one
    // keeps the only device.
    if (instance) return GetObject().Destroy();
    instance = this;
    GetObject().KeepAcrossScenes();

    // Inactive controls are included, so that one shown later is already bound.
    controls = FindAllInChildren<TouchControl>(Inactive::Include);
    for (TouchControl* control : controls) control->Bind(*camera, device);
    EnableControls(controlsEnabled);
    ShowRotateButtons(controlsEnabled && showRotationButtonLayout);
    startButton->GetObject().SetActive(controlsEnabled);

    Input::TouchesPolled.Connect(*this, [this] { PollControls(); });
    InputDevices::Attach(device);
}

void TouchManager::OnLateUpdate() {
    camera->SetEnabled(
        std::ranges::any_of(controls, [](TouchControl* control) { return control->IsActiveAndEnabled(); }));
}

void TouchManager::PollControls() {
    for (const Touch& touch : Touches::All()) {
        // A finger is offered only in the poll in which it lands, so sliding onto a control does
        // not claim it.
        if (!touch.contact.WentDown()) continue;
        for (TouchControl* control : controls) {
            if (control->Claim(touch)) break;
        }
    }
    // Polled after all claims, so that a control sees a finger it has claimed in this same pass.
    for (TouchControl* control : controls) control->Poll();
}

bool TouchManager::MainPlayerUsesTouch() {
    // A game launched for touch lets the mouse stand for a finger.
    return (instance && instance->joinedByFinger) || (Touches::MouseActsAsFinger() && !IsMainControllerGamepad());
}

void TouchManager::OnMainControllerChanged(bool isTouchInput) {
    if (!instance) return;
    instance->mainControllerIsGamepad = !isTouchInput;
    // Sampled at the moment of joining, so using the mouse later does not change it.
    instance->joinedByFinger = isTouchInput && Mouse::IsFinger();
}

void TouchManager::SetControlsEnabled(bool enable) {
    if (!instance) return;
    // An unchanged value skips only this step. The start button below is still set again, which is
    // how a new `forceShowStartButton` takes effect.
    if (enable != instance->controlsEnabled) instance->EnableControls(enable);
    if (instance->showRotationButtonLayout) instance->ShowRotateButtons(enable);
    instance->startButton->GetObject().SetActive(enable || instance->forceShowStartButton);
    OnTouchControlsEnabledChanged.Emit(enable);
}

void TouchManager::EnableControls(bool enable) {
    for (const Ref<TouchControl>& control : controls) {
        // The start button is left out because its whole object is switched instead, which lets it
        // outlast the rest.
        if (control != startButton) control->SetEnabled(enable);
    }
    controlsEnabled = enable;
    // Disabled controls can no longer let go of what they pressed, so everything is released for
    // them.
    if (!enable) device.ReleaseAll();
}

void TouchManager::ForceShowStartButton(bool state) {
    if (instance) instance->forceShowStartButton = state;
}

void TouchManager::SetShowRotationButtonLayout(bool show) {
    if (!instance || show == instance->showRotationButtonLayout) return;
    instance->ShowRotateButtons(show);
    instance->showRotationButtonLayout = show;
}

void TouchManager::ShowRotateButtons(bool show) {
    rotateLeftButton->GetObject().SetActive(show);
    rotateRightButton->GetObject().SetActive(show);
}

void TouchManager::UpdateRotationText(std::string_view localizedText) {
    if (!instance || localizedText == instance->rotateStringCache) return;
    instance->rotateStringCache = localizedText;
    instance->rotateTextLeft->SetText(instance->rotateStringCache);
    instance->rotateTextRight->SetText(instance->rotateStringCache);
}

bool TouchManager::ShowEmoteButton() {
    return instance && instance->emoteButton->GetObject().IsActiveSelf();
}

void TouchManager::SetShowEmoteButton(bool show) {
    if (instance) instance->emoteButton->GetObject().SetActive(show);
}

void TouchManager::ReleaseEmoteButton() {
    if (instance) instance->emoteButton->Release();
}

}  // namespace brambleton
