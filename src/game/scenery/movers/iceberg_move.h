#pragma once

#include <string>

#include "game/scenery/movers/measuring_mover.h"

namespace brambleton {

/// A drifting floe, perhaps with a spinning blade on it, that carries its riders.
class IcebergMove : public MeasuringMover {
public:
    void Describe(Fields& fields) override;
    void Activate() override;
    void Reset() override;
    void Pause() override;
    void Unpause() override;

private:
    void OnUpdate() override;

    Ref<Animator> BladeAnimator;
    float bladeSpeed = 1;
    std::string StartSoundFXString;
    std::string StopSoundFXString;
};

}  // namespace brambleton
