#pragma once

#include "game/scenery/movers/measuring_mover.h"

namespace brambleton {

/// A sliding door of the space station, whose open or shut state all peers share through the piece's surrogate. It
/// carries whatever rides on it as it slides.
class SpaceStationDoor : public MeasuringMover {
public:
    void Describe(Fields& fields) override;
    void Reset() override;
};

}  // namespace brambleton
