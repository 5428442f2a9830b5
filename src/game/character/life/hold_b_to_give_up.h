#pragma once

#include "engine/anim/curve.h"
#include "engine/scene/objects/component.h"

namespace brambleton {

class CanvasGroup;
class Controller;
class Label;
class MultiControllerButton;
class UiImage;

/// The prompt for a button that must be held: its glyph in a ring that fills, and a caption. It starts hidden, and
/// keeps its size on a scaled parent. Content uses the template "hud/hold_prompt".
class HoldBToGiveUp : public Component {
public:
    void Describe(Fields& fields) override;

    /// These two fade.
    void Show();
    void Hide() { visible = pulsing = false; }
    void InstantHide();
    bool Visible() const { return visible; }

    void SetPulse(bool pulse) { pulsing = pulse; }
    void SetFillAmount(float filledAmount);
    void SetLocalController(const Controller* controller);

    Ref<Label> text;
    float maxOpacity = 1;

private:
    void OnCreate() override { InstantHide(); }
    void OnUpdate() override;
    void OnLateUpdate() override;

    float FadeTarget() const;
    void SetPartsShown(bool shown);

    Ref<UiImage> buttonImage;
    Ref<UiImage> buttonbackground;
    Ref<CanvasGroup> canvasGroup;
    Ref<MultiControllerButton> multiControllerButton;

    // Opacity by `fadeT`: coming in, coming in where holds are short, and going out.
    Curve fadeInCurve;
    Curve fadeInCurveFast;
    Curve fadeInCurveOff;

    float fadeT = 0;
    float lastScale = 1;
    bool visible = false;
    bool pulsing = false;
    bool FadeActive = false;
};

}  // namespace brambleton
