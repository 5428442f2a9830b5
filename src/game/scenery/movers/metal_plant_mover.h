#pragma once

#include <vector>

#include "game/pieces/active_block.h"

namespace brambleton {

class Animator;

/// The conveyor of the metal plant: a row of blocks that travel one after another along the same track, each a
/// share of the way behind the one before.
class MetalPlantMover : public ActiveBlock {
public:
    void Describe(Fields& fields) override;
    void Activate() override;
    void Reset() override;
    void Pause() override;
    void Unpause() override;

protected:
    void OnCreate() override;
    void ToPlaceMode(bool enableSelection) override;
    void EndPlay() override;

private:
    void SetOffsets();
    Routine StartAfterDelay();

    std::vector<Ref<Animator>> movingBlockAnimators;
    float movingSpeed = 1;
};

}  // namespace brambleton
