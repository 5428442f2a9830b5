#include "game/pieces/active_block.h"

#include "game/core/events/match_events.h"

namespace brambleton {

REGISTER_COMPONENT(ActiveBlock);

void ActiveBlock::Describe(Fields& fields) {
    Placeable::Describe(fields);
    fields.Optional("ActUpdateMode", ActUpdateMode);
}

void ActiveBlock::OnEnable() {
    ticking.Stop();
    if (ActUpdateMode != ActMode::NEVER) ticking = StartRoutine(Tick());
}

Routine ActiveBlock::Tick() {
    const bool everyStep = ActUpdateMode == ActMode::FIXED;
    while (!markedForDestruction) {
        if (isActive && !Paused()) Act(everyStep ? Time::StepLength : Time::Delta());
        co_await Wait(everyStep ? NextStep() : NextFrame());
    }
}

void ActiveBlock::SetActive(bool active) {
    if (active && !isActive) Activate();
    isActive = active;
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
}

Routine ActiveBlock::CompleteReset() {
    co_await EndOfFrame();
    Reset();
    isActive = false;
    co_await TimeToWaitForResetReactivation();
    if (markedForDestruction) co_return;
    Enable();
    SetActive(true);
}

}  // namespace brambleton
