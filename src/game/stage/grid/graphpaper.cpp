/*
 * Drives the alpha of its coloured things and an optional canvas group from the phase events.
 * `isEnabled` records the state last asked for, and `enableGrid` and `disableGrid` start a fade
 * only when that changes. Both the fades and the instant hide go through `ApplyAlpha`, which also
 * records the value for readers.
 */
#include "game/stage/grid/graphpaper.h"

#include "engine/ui/canvas_group.h"
#include "game/core/events/match_events.h"
#include "game/core/rules/settings/game_settings.h"

namespace brambleton {

REGISTER_COMPONENT(Graphpaper);

void Graphpaper::Describe(Fields& fields) {
    fields.Repeated("coloredThings", coloredThings);
    fields.Optional("CanvasGroup", canvasGroup);
    fields.Optional("updateColorEveryFrame", updateColorEveryFrame);
    fields.Optional("fadeTime", fadeTime);
    fields.Optional("maxAlpha", maxAlpha);
}

void Graphpaper::OnCreate() {
    // Must come before `OnStart`, whose first hide works on the lists gathered here.
    for (ColoredThings& things : coloredThings) things.InitilizeColoredThing();
}

void Graphpaper::OnStart() {
    GameEventManager::ChangeListener<StartPhaseEvent>(this, true);
    quickDisableGrid();
}

void Graphpaper::OnUpdate() {
    if (!updateColorEveryFrame) return;
    for (const ColoredThings& things : coloredThings) things.UpdateColorArray();
}

void Graphpaper::handleEvent(const GameEvent& event) {
    const GameSettings& settings = GameSettings::GetInstance();
    // In a party without the party box, the phases do not touch the grid.
    if (settings.GameMode() == GameMode::PARTY && settings.partyBoxMode == PartyBoxMode::Disabled) return;

    const GamePhase phase = event.As<StartPhaseEvent>()->Phase;
    if (phase == GamePhase::PLAY) disableGrid();
    if (phase == GamePhase::PLACE) enableGrid();
}

void Graphpaper::enableGrid() {
    // A repeated call must not restart the fade from 0.
    if (isEnabled || !GetObject().IsActive()) return;
    isEnabled = true;
    StartRoutine(fadeAlpha(0, maxAlpha, fadeTime));
}

void Graphpaper::disableGrid() {
    if (!isEnabled || !GetObject().IsActive()) return;
    isEnabled = false;
    StartRoutine(fadeAlpha(maxAlpha, 0, fadeTime));
}

void Graphpaper::quickDisableGrid() {
    isEnabled = false;
    ApplyAlpha(0);
}

Routine Graphpaper::fadeAlpha(float from, float to, float seconds) {
    for (float time = 0; time < seconds; time += Time::Delta()) {
        // With the default values, halfway through fading in this gives 0.35.
        ApplyAlpha(Lerp(from, to, time / seconds));
        co_await NextFrame();
    }
    // The loop stops short of the end, so the exact target is set here. With `seconds` at 0 the
    // loop is skipped and this applies at once.
    ApplyAlpha(to);
}

void Graphpaper::ApplyAlpha(float alpha) {
    currentAlpha = alpha;
    for (const ColoredThings& things : coloredThings) things.UpdateArrayAlpha(alpha);
    if (canvasGroup) canvasGroup->alpha = alpha;
}

}  // namespace brambleton
