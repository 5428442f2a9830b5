#pragma once

#include <string>

#include "game/scenery/movers/measuring_mover.h"

namespace brambleton {

/// A crane arm that swings to and fro during the run, with its load and its riders.
class CraneMove : public MeasuringMover {
public:
    void Describe(Fields& fields) override;
    void Activate() override;
    void Reset() override;

private:
    std::string StartSoundFXString;
    std::string StopSoundFXString;
};

}  // namespace brambleton
