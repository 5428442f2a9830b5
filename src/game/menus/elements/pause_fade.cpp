/*
 * Fades an image and a text in when the game pauses and out when it resumes. Each PauseEvent
 * replaces the running routine with a new one, and fadeAmt carries the progress from one to the
 * next. Time is unscaled, so the fade does not depend on the game's time scale.
 */
#include "game/menus/elements/pause_fade.h"

#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"

namespace brambleton {
namespace {

constexpr float FadeInSeconds = 1;
constexpr float FadeOutSeconds = 0.4f;

}  // namespace

REGISTER_COMPONENT(PauseFade);

void PauseFade::Describe(Fields& fields) {
    fields.Required("SolidImage", SolidImage);
    fields.Required("PauseText", PauseText);
    fields.Optional("PauseColor", PauseColor);
    fields.Optional("PauseTextColor", PauseTextColor);
    fields.Optional("FadeColor", FadeColor);
    fields.Optional("FadeTextColor", FadeTextColor);
}

void PauseFade::OnStart() {
    ChangeListener(true);
    SolidImage->color = FadeColor;
    PauseText->color = FadeTextColor;
    SetDrawn(false);
}

void PauseFade::ChangeListener(bool addRemove) {
    GameEventManager::ChangeListener<PauseEvent>(this, addRemove);
}

void PauseFade::handleEvent(const GameEvent& event) {
    if (const auto* pause = event.As<PauseEvent>()) {
        // Two routines running at once would both write the same colours and fadeAmt.
        fade.Stop();
        fade = StartRoutine(Fade(pause->Paused));
    }
}

Routine PauseFade::Fade(bool in) {
    const float duration = in ? FadeInSeconds : FadeOutSeconds;
    const Color imageFrom = SolidImage->color;
    const Color textFrom = PauseText->color;
    auto blend = [&](float share) {
        fadeAmt = in ? share : 1 - share;
        SolidImage->color = Lerp(imageFrom, in ? PauseColor : FadeColor, share);
        PauseText->color = Lerp(textFrom, in ? PauseTextColor : FadeTextColor, share);
    };

    SetDrawn(true);
    // A reversed fade takes only the time that is left. Fading out from a fadeAmt of 0.25 starts
    // at 0.75 * 0.4 = 0.3 seconds and lasts 0.1 more.
    for (float timer = (in ? fadeAmt : 1 - fadeAmt) * duration; timer < duration;) {
        blend(timer / duration);
        timer += Time::UnscaledDelta();
        co_await NextFrame();
    }
    // The loop ends before the share reaches 1, so the exact end colours are set here.
    blend(1);
    SetDrawn(in);
}

void PauseFade::SetDrawn(bool drawn) {
    SolidImage->SetEnabled(drawn);
    PauseText->SetEnabled(drawn);
}

}  // namespace brambleton
