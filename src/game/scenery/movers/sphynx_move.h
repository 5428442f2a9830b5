#pragma once

#include "game/pieces/active_block.h"

namespace brambleton {

class Animator;

/// The great stone head of the desert level, which turns and gapes during the run. Nothing rides on it.
class SphynxMove : public ActiveBlock {
public:
    void Describe(Fields& fields) override;
    void Activate() override;
    void Reset() override;
    void Pause() override;
    void Unpause() override;

private:
    Ref<Animator> SphynxAnimator;
};

}  // namespace brambleton
