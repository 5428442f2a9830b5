#pragma once

#include "game/scenery/movers/measuring_mover.h"

namespace brambleton {

/// A slab of rock that drifts across the lava while the players run, carrying whoever stands on it.
class VolcanoRockMove : public MeasuringMover {
public:
    void Describe(Fields& fields) override;
    void Activate() override;
    void Reset() override;
};

}  // namespace brambleton
