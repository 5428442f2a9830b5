/*
 * Measures a run against its time limit, shows the clock near the end and tells the versus
 * controller once when time is up. OnStartRun notes the real time, pauses are added up separately,
 * and TimeLeft derives the rest on demand. OnUpdate acts on it only while a run is going and not
 * paused.
 */
#include "game/match/run_timer.h"

#include "engine/ui/label.h"
#include "game/match/versus/versus_control.h"
#include "game/menus/widgets/highscore_display_entry.h"

namespace brambleton {
namespace {

/// The clock shows for the last quarter of the run, but at least this long, and lingers at zero. Seconds.
constexpr float ShownShare = 0.25f;
constexpr float LeastShownTime = 20;
constexpr float LingerTime = 1;

}  // namespace

REGISTER_COMPONENT(RunTimer);

void RunTimer::Describe(Fields& fields) {
    UIGraphic::Describe(fields);
    fields.Optional("versusController", versusController);
    fields.Required("clockText", clockText);
    fields.Optional("StartColor", StartColor);
    fields.Optional("EndColor", EndColor);
}

void RunTimer::OnStart() {
    Hide(true);
}

void RunTimer::Show() {
    UIGraphic::Show();
    clockShown = true;
}

void RunTimer::Hide(bool) {
    UIGraphic::Hide(false);
    clockShown = false;
}

void RunTimer::OnStartRun(float time, bool alwaysShowClock) {
    // A time of 0 means no limit, so no countdown starts.
    if (time == 0) return;
    this->alwaysShowClock = alwaysShowClock;
    maxTime = time;
    roundStartTime = Time::ExactReal();
    pauseTime = 0;
    runStarted = true;
    clockTripped = false;
    paused = false;
}

void RunTimer::OnEndRun() {
    runStarted = false;
    clockTripped = false;
    Hide(false);
}

void RunTimer::PauseRun() {
    // The exchange makes a repeated pause harmless: the first start time is kept.
    if (!std::exchange(paused, true)) pauseStartTime = Time::ExactReal();
}

void RunTimer::UnpauseRun() {
    if (std::exchange(paused, false)) pauseTime += Time::ExactReal() - pauseStartTime;
}

float RunTimer::TimeLeft() const {
    // A 90 second run that began 30 seconds ago, 10 of them paused, has 70 left. The large clock
    // values are subtracted before the result is narrowed to float.
    return runStarted ? maxTime - static_cast<float>(Time::ExactReal() - roundStartTime - pauseTime) : 0;
}

void RunTimer::OnUpdate() {
    UIGraphic::OnUpdate();
    const bool isTicking = runStarted && !paused;
    const float left = TimeLeft();
    // A run of 120 seconds shows its clock from 30, one of 60 from 20. The colour runs over the
    // same span, so 15 left of 30 is halfway.
    const float showFrom = alwaysShowClock ? maxTime : std::max(maxTime * ShownShare, LeastShownTime);

    if (!isTicking || left < -LingerTime) {
        if (clockShown) Hide(false);
    } else if (clockShown || left <= showFrom) {
        if (!clockShown) Show();
        UpdateClockTime(std::max(left, 0.0f), 1 - left / showFrom);
    }
    // Checked apart from the display; clockTripped lets the limit be reported only once per run.
    if (isTicking && left < 0 && !std::exchange(clockTripped, true) && versusController) {
        versusController->OnRunTimerLimitReached();
    }
}

void RunTimer::UpdateClockTime(float secondsLeft, float colorTime) {
    clockText->color = Lerp(StartColor, EndColor, colorTime);
    clockText->SetText(secondsLeft == 0 ? "00:00.00" : HighscoreDisplayEntry::GetTimeString(secondsLeft));
}

}  // namespace brambleton
