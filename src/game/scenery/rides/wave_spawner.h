#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Brings a wave that has rolled past `endPoint` back round by `startPoint`, so that it sweeps the level over and over.
class WaveSpawner : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;

    Ref<Object> WaveOfDoom;
    float endPoint = 40;
    float startPoint = -81;  ///< A move along x, not a place.
};

}  // namespace brambleton
