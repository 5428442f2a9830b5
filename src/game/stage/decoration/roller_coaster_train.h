#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class SplineFollower;

/// Keeps a row of cars evenly spaced along their track. A clip drives the first.
class RollerCoasterTrain : public Component {
public:
    void Describe(Fields& fields) override;

    float mainDistances = 0;

private:
    void OnUpdate() override;

    std::vector<Ref<SplineFollower>> carPositions;
    float offsetAmount = 0;
};

}  // namespace brambleton
