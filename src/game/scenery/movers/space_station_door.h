#pragma once

#include "game/scenery/movers/measuring_mover.h"

namespace brambleton {

/// A sliding door of the space station, whose open or shut state all peers share through the piece's surrogate. It
/// carries whatever rides on it as it slides. A change of state that comes while it slides waits until it has stopped.
class SpaceStationDoor : public MeasuringMover {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;
    void Reset() override;

    /// Asks every peer to take the other state than it shows, unless it is sliding. The request names the state
    /// wanted, not a flip, so peers that saw the same press ask for the same thing.
    void Toggle();

    /// For the door's animation, when its slide begins and ends.
    void MovementStarted() { MovementActivated = true; }
    void MovementDone() { MovementActivated = false; }

    bool Moving() const { return MovementActivated; }
    bool Open() const { return lastNetsurrogateBool; }

private:
    void OnUpdate() override;

    Ref<SpaceStationDoor> followOtherDoor;
    bool MovementActivated = false;
    bool lastNetsurrogateBool = false;
};

}  // namespace brambleton
