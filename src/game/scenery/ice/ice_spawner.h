#pragma once

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"

namespace brambleton {

/// The first, plainer icefall: two hundred cubes, one every few seconds, each at a point drawn in a box about the
/// origin. Nothing is sent; a peer that uses it draws its own.
class IceSpawner : public Component {
public:
    static constexpr int CubeCount = 200;

    void Describe(Fields& fields) override;

    int Spawned() const { return spawned; }

private:
    void OnStart() override;
    Routine DropCubes();

    Template<> iceCube;
    float rangeXLowerLimit = -2;
    float rangeXUpperLimit = 2;
    float rangeYLowerLimit = -5;
    float rangeYUpperLimit = 5;
    int timeDelay = 5;  ///< Whole seconds between two cubes.
    int spawned = 0;
};

}  // namespace brambleton
