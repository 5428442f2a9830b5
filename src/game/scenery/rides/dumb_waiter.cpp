/*
 * Go puts a trigger and a delay into NetSurrogate; OnUpdate polls the trigger and starts a routine
 * that waits out the delay before raising the "Moving" bool. MovementActivated spans both the wait
 * and the ride, until MovementDone or Reset clears it.
 */
#include "game/scenery/rides/dumb_waiter.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/scene/frame/time.h"
#include "game/core/events/match_events.h"
#include "game/net/lobby_manager.h"
#include "game/net/network_surrogate.h"

namespace brambleton {

REGISTER_COMPONENT(DumbWaiter);

namespace {

float AveragePing() {
    Ref<LobbyManager> session = LobbyManager::instance();
    return session ? session->GetAveragePingToServer() : 0;
}

}  // namespace

void DumbWaiter::Describe(Fields& fields) {
    MeasuringMover::Describe(fields);
    fields.Required("Animator", animator);
    fields.Required("MotorAnimator", MotorAnimator);
    fields.Optional("netMovementDelay", netMovementDelay);
    fields.Operation<&DumbWaiter::MovementDone>("MovementDone");
}

void DumbWaiter::Go() {
    if (!NetSurrogate) return;
    NetSurrogate->SetTriggerVal();
    // The sender takes off its own ping here and StartMovement takes off the receiver's. With
    // pings of 0.1 and 0.15, the default 0.5 is sent as 0.4 and waited out as 0.25.
    NetSurrogate->SetFloatVal(std::max(netMovementDelay - AveragePing(), 0.0F));
}

void DumbWaiter::OnUpdate() {
    // Reading the trigger clears it, so a press that comes while the lift travels is spent for nothing.
    if (NetSurrogate && NetSurrogate->TriggerVal() && !MovementActivated) StartMovement();
}

void DumbWaiter::StartMovement() {
    if (!isActive || MovementActivated) return;
    // Raised before the wait, not after it, so that a second trigger during the delay cannot start
    // a second routine.
    MovementActivated = true;
    StartRoutine(DelayStartAnimator(NetSurrogate->FloatVal() - AveragePing()));
}

// Yields one frame even for a zero or negative time. With 0.25 to wait and frames of 0.1, the
// third frame after the start sets the lift moving.
Routine DumbWaiter::DelayStartAnimator(float time) {
    co_await NextFrame();
    while (time > 0) {
        time -= Time::Delta();
        if (time > 0) co_await NextFrame();
    }
    // Checked again because a Reset during the wait clears MovementActivated, and the start must
    // then come to nothing.
    if (isActive && MovementActivated) SetMoving(true);
}

void DumbWaiter::MovementDone() {
    MovementActivated = false;
    SetMoving(false);
}

void DumbWaiter::SetMoving(bool moving) {
    animator->SetBool("Moving", moving);
    if (MotorAnimator) MotorAnimator->SetBool("Moving", moving);
}

void DumbWaiter::Reset() {
    MeasuringMover::Reset();
    SetMoving(false);
    MovementActivated = false;
}

void DumbWaiter::handleEvent(const GameEvent& event) {
    MeasuringMover::handleEvent(event);
    if (event.Is<LevelResetEvent>()) SetMoving(false);
}

void DumbWaiter::Pause() {
    MeasuringMover::Pause();
    // Only the speed changes; "Moving" stays as it was, so Unpause lets the motor carry on.
    if (MotorAnimator) MotorAnimator->SetSpeed(0);
}

void DumbWaiter::Unpause() {
    MeasuringMover::Unpause();
    if (MotorAnimator) MotorAnimator->SetSpeed(1);
}

}  // namespace brambleton
