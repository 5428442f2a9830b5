/*
 * Writes a time into a label and controls that label's colour. One routine handle serves all
 * colour changes, so a new colour or fade first stops the one under way.
 */
#include "game/hud/status/digital_clock.h"

#include "engine/ui/label.h"
#include "game/hud/time_text.h"

namespace brambleton {

REGISTER_COMPONENT(DigitalClock);

void DigitalClock::Describe(Fields& fields) {
    UIGraphic::Describe(fields);
    fields.Optional("TimeCanvas", TimeCanvas);
    fields.Required("MainText", MainText);
}

void DigitalClock::OnCreate() {
    UIGraphic::OnCreate();
    Reset();
}

std::string DigitalClock::GetTimerString(double timeInSeconds) {
    return MinutesAndSeconds(timeInSeconds);
}

void DigitalClock::ShowSecondsAsTime(double timeInSeconds) {
    MainText->SetText(GetTimerString(timeInSeconds));
}

void DigitalClock::Reset() {
    MainText->SetText("0:00");
}

void DigitalClock::Show() {
    UIGraphic::Show();
    MainText->SetEnabled(true);
}

void DigitalClock::Hide(bool forceQuickHide) {
    UIGraphic::Hide(forceQuickHide);
    MainText->SetEnabled(false);
}

void DigitalClock::SetColor(Color color) {
    // A fade still running would overwrite this colour on the next frame.
    fadeRoutine.Stop();
    MainText->color = color;
}

void DigitalClock::FadeToColor(Color color, float time) {
    fadeRoutine.Stop();
    fadeRoutine = StartRoutine(ColorFade(color, time));
}

Routine DigitalClock::ColorFade(Color target, float time) {
    // Blending from a fixed start keeps the change even: 0.25 s into a 0.5 s fade is exactly
    // halfway.
    const Color from = MainText->color;
    for (float elapsed = 0; elapsed < time; elapsed += Time::UnscaledDelta()) {
        MainText->color = Lerp(from, target, Clamp01(elapsed / time));
        co_await NextFrame();
    }
    // Lands on the exact target, and a time of 0 skips the loop and its division and comes
    // straight here.
    MainText->color = target;
}

}  // namespace brambleton
