/*
 * Starts the lift's animation with the run and remembers in a flag that it is under way, so that
 * stopping it again does nothing. A reset stops it; in hot-seat play, and before sudden death, it
 * is first put straight back at its starting position.
 */
#include "game/scenery/movers/elevator_move.h"

#include "engine/anim/animator.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"

namespace brambleton {

REGISTER_COMPONENT(ElevatorMove);

void ElevatorMove::Describe(Fields& fields) {
    MeasuringMover::Describe(fields);
    fields.Required("ElevatorAnimator", animator);
}

void ElevatorMove::OnStart() {
    MeasuringMover::OnStart();
    if (GameState::GetInstance().UsingHotSeat) animator->SetBool("StopInstant", true);
}

void ElevatorMove::Activate() {
    MeasuringMover::Activate();
    animating = true;
    animator->SetBool("Moving", true);
}

void ElevatorMove::Stop() {
    if (!animating) return;
    velocity.Stop();
    animating = false;
    animator->SetBool("Moving", false);
}

void ElevatorMove::InstantReset() {
    if (!animating) return;
    velocity.Stop();
    animator->Play("ElevatorStop");
    animator->SetBool("Moving", true);
    GetObject().Teleport(initialPosition);
}

void ElevatorMove::Reset() {
    MeasuringMover::Reset();
    // This must come before Stop, which clears the flag that InstantReset checks; the other way
    // round the lift would not be put back.
    if (GameState::GetInstance().UsingHotSeat) InstantReset();
    Stop();
}

void ElevatorMove::ToSuddenDeath() {
    // The lift is back in place and stopped before the base class changes mode.
    InstantReset();
    Stop();
    MeasuringMover::ToSuddenDeath();
}

void ElevatorMove::ToPlayMode() {
    // Free play runs while others build: a player's switch to running must not pull the lift from under anyone.
    if (GameSettings::GetInstance().GameMode() == GameMode::FREEPLAY) return;
    MeasuringMover::ToPlayMode();
}

}  // namespace brambleton
