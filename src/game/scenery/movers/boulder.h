#pragma once

#include "game/pieces/active_block.h"

namespace brambleton {

class Animator;

/// The rolling stone of the jungle temple, which waits until someone takes the golden idol.
class Boulder : public ActiveBlock {
public:
    void Describe(Fields& fields) override;
    void Reset() override;
    void Pause() override;
    void Unpause() override;

    /// Sets it rolling.
    void TriggerTrap();

    /// For its clips; it has no bounce of its own.
    void playBounceSound() {}

private:
    void OnCreate() override;

    Ref<Animator> animator;
};

}  // namespace brambleton
