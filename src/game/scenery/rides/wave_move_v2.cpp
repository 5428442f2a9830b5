/*
 * The wave's motion belongs to its animator, which gets a trigger for each change: "Start",
 * "Reset" or "InstantReset". The `waving` flag records that a wave is out, so that a wave is taken
 * away by only one of the two resets.
 */
#include "game/scenery/rides/wave_move_v2.h"

#include "engine/anim/animator.h"
#include "engine/system/log.h"
#include "game/core/events/match_events.h"
#include "game/core/state/game_state.h"

namespace brambleton {

REGISTER_COMPONENT(WaveMoveV2);

void WaveMoveV2::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Required("animator", animator);
}

void WaveMoveV2::Activate() {
    ActiveBlock::Activate();
    animator->SetTrigger("Start");
    waving = true;
}

void WaveMoveV2::Reset() {
    ActiveBlock::Reset();
    // With no wave out, a "Reset" trigger would have nothing to take back.
    if (!waving) return;
    Log::Info("Resetting wave");
    animator->SetTrigger("Reset");
    waving = false;
}

void WaveMoveV2::InstantReset() {
    if (!waving) return;
    animator->SetTrigger("InstantReset");
    waving = false;
}

void WaveMoveV2::handleEvent(const GameEvent& event) {
    // In hot-seat play each turn starts with the water already gone, rather than watching it drain.
    const auto* start = event.As<StartPhaseEvent>();
    const bool hotSeatTurn = start && start->Phase == GamePhase::PLAY && GameState::GetInstance().UsingHotSeat;
    // Comes before the base class handles the event: a Reset called from there then finds `waving`
    // false and does not add the slow ebb to the instant one.
    if (event.Is<LevelResetEvent>() || hotSeatTurn) InstantReset();
    ActiveBlock::handleEvent(event);
}

void WaveMoveV2::ToSuddenDeath() {
    ActiveBlock::ToSuddenDeath();
    animator->SetBool("OneWave", true);
}

void WaveMoveV2::Pause() {
    ActiveBlock::Pause();
    animator->SetSpeed(0);
}

void WaveMoveV2::Unpause() {
    ActiveBlock::Unpause();
    animator->SetSpeed(1);
}

}  // namespace brambleton
