#pragma once

#include "game/scenery/movers/measuring_mover.h"

namespace brambleton {

/// The lift of a kitchen that a floor button sends up or down, carrying its riders. A press reaches every peer through
/// the piece's surrogate with a delay to wait out, so that the peers set off together.
class DumbWaiter : public MeasuringMover {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;
    void Reset() override;
    void Pause() override;
    void Unpause() override;

    /// Sends it on its way, from any peer.
    void Go();

    /// For the lift's animation, when its trip is over.
    void MovementDone();

    bool Moving() const { return MovementActivated; }

private:
    void OnUpdate() override;
    void StartMovement();
    Routine DelayStartAnimator(float time);
    void SetMoving(bool moving);

    Ref<Animator> MotorAnimator;
    bool MovementActivated = false;
    float netMovementDelay = 0.5F;  ///< Seconds.
};

}  // namespace brambleton
