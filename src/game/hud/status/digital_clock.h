/*
 * Declares a clock graphic that adds text and a colour fade to UIGraphic's showing and hiding.
 */
#pragma once

#include <string>

#include "engine/system/math/color.h"
#include "game/menus/elements/ui_graphic.h"

namespace brambleton {

class Label;

/// A clock of minutes, seconds and hundredths.
class DigitalClock : public UIGraphic {
public:
    void Describe(Fields& fields) override;

    static std::string GetTimerString(double timeInSeconds);

    void ShowSecondsAsTime(double timeInSeconds);
    void Reset();
    void Show() override;
    void Hide(bool forceQuickHide) override;
    void SetColor(Color color);
    void FadeToColor(Color color, float time);

    // Public, so other code can reach the label directly; the methods use it without a null test.
    Ref<Label> MainText;

private:
    void OnCreate() override;
    void OnDestroy() override { fadeRoutine.Stop(); }
    Routine ColorFade(Color target, float time);

    Ref<Object> TimeCanvas;
    // Refers to the latest colour fade, and is stopped on destruction so the fade does not outlive
    // the clock.
    RoutineHandle fadeRoutine;
};

}  // namespace brambleton
