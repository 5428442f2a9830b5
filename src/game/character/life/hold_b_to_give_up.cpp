/*
 * Fades a hold-to-confirm prompt in and out, or lets it pulse. Show and Hide only choose where the
 * fade is heading; OnUpdate moves there and switches the parts off once the prompt is invisible.
 * FadeActive ties the two together: it is true as long as the parts are shown, and without it
 * OnUpdate does no fading.
 */
#include "game/character/life/hold_b_to_give_up.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/input/glyphs/multi_controller_button.h"

namespace brambleton {

REGISTER_COMPONENT(HoldBToGiveUp);

void HoldBToGiveUp::Describe(Fields& fields) {
    fields.Required("text", text);
    fields.Required("buttonImage", buttonImage);
    fields.Required("buttonbackground", buttonbackground);
    fields.Required("canvasGroup", canvasGroup);
    fields.Required("multiControllerButton", multiControllerButton);
    fields.Optional("fadeInCurve", fadeInCurve);
    fields.Optional("fadeInCurveFast", fadeInCurveFast);
    fields.Optional("fadeInCurveOff", fadeInCurveOff);
}

void HoldBToGiveUp::Show() {
    visible = true;
    SetPartsShown(true);
}

void HoldBToGiveUp::InstantHide() {
    Hide();
    SetPartsShown(false);
}

void HoldBToGiveUp::SetPartsShown(bool shown) {
    FadeActive = shown;
    text->SetEnabled(shown);
    buttonImage->SetEnabled(shown);
    buttonbackground->SetEnabled(shown);
    multiControllerButton->SetHidden(!shown);
}

void HoldBToGiveUp::SetFillAmount(float filledAmount) {
    buttonImage->fillAmount = Clamp01(filledAmount);
}

void HoldBToGiveUp::SetLocalController(const Controller* controller) {
    multiControllerButton->ForceController(controller);
}

float HoldBToGiveUp::FadeTarget() const {
    // Swings between 0.5 and 1 once every two seconds: 1 at 0.5 s, 0.5 at 1.5 s. It overrides
    // `visible` until Hide ends the pulse.
    if (pulsing) return 0.75f + 0.25f * std::sin(Pi * Time::Unscaled());
    return visible ? 1 : 0;
}

void HoldBToGiveUp::OnUpdate() {
    if (!FadeActive) {
        canvasGroup->alpha = maxOpacity;
        return;
    }

    const float target = FadeTarget();
    // One unit a second, so a full fade takes a second, in unscaled time.
    fadeT = MoveTowards(fadeT, target, Time::UnscaledDelta());

    const GameMode mode = GameSettings::GetInstance().GameMode();
    const Curve& fadeIn = mode == GameMode::CHALLENGE || mode == GameMode::FREEPLAY ? fadeInCurveFast : fadeInCurve;
    // Once fadeT has reached its target the comparison is false, so fadeInCurveOff also sets the
    // resting opacity, read at 1 while the prompt is shown.
    canvasGroup->alpha = std::min((fadeT < target ? fadeIn : fadeInCurveOff).Evaluate(fadeT), maxOpacity);
    if (!visible && canvasGroup->alpha <= 0) SetPartsShown(false);
}

void HoldBToGiveUp::OnLateUpdate() {
    const Object* parent = GetObject().Parent();
    const float scale = parent ? parent->LocalScale().x : 1;
    // Cancels the parent's scale: a parent at 2 gives a local scale of 0.5. A scale of 0 is
    // skipped, as it has no inverse, and an unchanged one is not written again.
    if (scale != 0 && std::exchange(lastScale, scale) != scale) GetObject().SetLocalScale(Vec3(1 / scale));
}

}  // namespace brambleton
