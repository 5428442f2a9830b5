#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Bulges the picture of the camera beside it and drains its colour, the more the slower the game runs.
class SlowMoImageEffect : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;

    float FisheyeStrength = 0;  ///< At half speed, like the next.
    float Saturation = 1;
};

}  // namespace brambleton
