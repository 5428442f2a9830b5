/*
 * Turns phase changes into one-second fades of three sets of canvas groups. `handleEvent` picks
 * the target, `FadeTo` replaces the running fade, and the routine passes each step to
 * `SetAllCanvasGroupAlphas`, which works out the value for each set. `currentAlpha` carries the
 * level reached from one fade to the next.
 */
#include "game/stage/grid/canvas_group_fader.h"

#include "engine/ui/canvas_group.h"
#include "game/core/events/match_events.h"
#include "game/core/events/save_events.h"
#include "game/core/rules/settings/game_settings.h"

namespace brambleton {

namespace {

constexpr float FadeSeconds = 1;

void SetAlphas(const std::vector<Ref<CanvasGroup>>& groups, float alpha) {
    for (const Ref<CanvasGroup>& group : groups) {
        if (group) group->alpha = alpha;
    }
}

}  // namespace

REGISTER_COMPONENT(CanvasGroupFader);

void CanvasGroupFader::Describe(Fields& fields) {
    fields.Optional("canvasGroups", canvasGroups);
    fields.Optional("canvasGroupsBlankLevelOnly", canvasGroupsBlankLevelOnly);
    fields.Optional("InvertedCanvasGroups", InvertedCanvasGroups);
}

void CanvasGroupFader::OnCreate() {
    GameEventManager::ChangeListener<StartPhaseEvent, PrepareBlankLevelForScreenShot>(this, true);
}

void CanvasGroupFader::handleEvent(const GameEvent& event) {
    if (const auto* start = event.As<StartPhaseEvent>()) {
        if (start->Phase == GamePhase::PLAY) FadeTo(0);
        // In challenge mode the aids are not faded in for placing.
        if (start->Phase == GamePhase::PLACE && GameSettings::GetInstance().GameMode() != GameMode::CHALLENGE)
            FadeTo(1);
    } else if (const auto* screenshot = event.As<PrepareBlankLevelForScreenShot>()) {
        // Leaves `currentAlpha` untouched, so that it can be restored once the picture is taken.
        SetAllCanvasGroupAlphas(screenshot->Hidden ? 0 : currentAlpha);
    }
}

void CanvasGroupFader::SetAllCanvasGroupAlphas(float value) {
    // In free play a value of 0.25 gives the blank level groups 0.25 and the inverted ones 0.75.
    // In other modes they get 0 and 1, whatever the value.
    const float freePlayAlpha = GameSettings::GetInstance().GameMode() == GameMode::FREEPLAY ? value : 0;
    SetAlphas(canvasGroups, value);
    SetAlphas(canvasGroupsBlankLevelOnly, freePlayAlpha);
    SetAlphas(InvertedCanvasGroups, 1 - freePlayAlpha);
}

void CanvasGroupFader::FadeTo(float alpha) {
    // Two fades would overwrite each other's alphas. The new one starts from the level reached, so
    // turning back midway makes no jump.
    animationRoutine.Stop();
    animationRoutine = StartRoutine(FadeCanvasGroups(currentAlpha, alpha));
}

Routine CanvasGroupFader::FadeCanvasGroups(float from, float to) {
    SetAllCanvasGroupAlphas(from);
    for (float time = 0; time < FadeSeconds;) {
        co_await NextFrame();
        // Unscaled time keeps the fade's length independent of the game's time scale.
        time += Time::UnscaledDelta();
        currentAlpha = Lerp(from, to, time / FadeSeconds);
        SetAllCanvasGroupAlphas(currentAlpha);
    }
}

}  // namespace brambleton
