/*
 * Drives a piece's Act from a routine that OnEnable starts, once per frame or per physics step.
 * The routine sleeps while the piece is inactive, paused or resting, and SetActive and handleEvent
 * call Rouse to wake it. Changes of phase rewind the piece and leave it inactive, whereas a level
 * reset also switches it on again after a wait.
 */
#include "game/pieces/active_block.h"

#include "game/core/events/match_events.h"

namespace brambleton {

REGISTER_COMPONENT(ActiveBlock);

void ActiveBlock::Describe(Fields& fields) {
    Placeable::Describe(fields);
    fields.Optional("ActUpdateMode", ActUpdateMode);
}

void ActiveBlock::OnEnable() {
    // Ends an earlier tick first, so that enabling twice does not run Act twice as often.
    ticking.Stop();
    if (ActUpdateMode != ActMode::NEVER && !actsNothing) ticking = StartRoutine(Tick());
}

Routine ActiveBlock::Tick() {
    const bool everyStep = ActUpdateMode == ActMode::FIXED;
    const Wait next = everyStep ? NextStep() : NextFrame();
    // Switched off, paused or with nothing to do, it sleeps until `Rouse` finds it can act again.
    const Wait asleep = UntilWoken(next);
    restsInTick = false;
    while (!markedForDestruction) {
        if (!isActive || Paused()) {
            co_await asleep;
            continue;
        }
        Act(everyStep ? Time::StepLength : Time::Delta());
        // Set by the base Act, so a class without its own runs it once and ends; OnEnable then
        // starts no further tick.
        if (actsNothing) co_return;
        // Clears the request as it reads it, so each RestTick buys one sleep only.
        co_await (std::exchange(restsInTick, false) ? asleep : next);
    }
}

void ActiveBlock::Rouse() {
    if (isActive && !Paused()) ticking.Wake();
}

void ActiveBlock::Act(float /*deltaTime*/) {
    actsNothing = true;
}

void ActiveBlock::SetActive(bool active) {
    // Activate runs before the flag changes, so Active still reads false inside it.
    if (active && !isActive) Activate();
    isActive = active;
    Rouse();
}

void ActiveBlock::Disable() {
    Placeable::Disable();
    isActive = false;
}

void ActiveBlock::ToPlayMode() {
    Placeable::ToPlayMode();
    StopAndRewind();
}

void ActiveBlock::ToPlaceMode(bool enableSelection) {
    Placeable::ToPlaceMode(enableSelection);
    StopAndRewind();
}

void ActiveBlock::ToSuddenDeath() {
    Placeable::ToSuddenDeath();
    StopAndRewind();
}

void ActiveBlock::StopAndRewind() {
    if (markedForDestruction) return;
    Reset();
    isActive = false;
}

void ActiveBlock::handleEvent(const GameEvent& event) {
    Placeable::handleEvent(event);
    if (event.Is<LevelResetEvent>()) StartRoutine(CompleteReset());
    if (auto* board = event.As<ScoreboardEvent>()) scoreboard = board->Showing;
    if (auto* pause = event.As<PauseEvent>()) {
        paused = pause->Paused;
        paused ? Pause() : Unpause();
    }
    Rouse();
}

Routine ActiveBlock::CompleteReset() {
    co_await EndOfFrame();
    Reset();
    isActive = false;
    co_await TimeToWaitForResetReactivation();
    // The piece may have been marked for destruction during the waits, and must not be enabled
    // again.
    if (markedForDestruction) co_return;
    Enable();
    SetActive(true);
}

}  // namespace brambleton
