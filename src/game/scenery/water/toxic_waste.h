#pragma once

#include <vector>

#include "game/pieces/active_block.h"

namespace brambleton {

class Animator;
class ToxicPoolManager;

/// The water tower's tank of waste, which leaks down the tower during each run in a sequence that its animation
/// plays, and is full and shut again for the next.
class ToxicWaste : public ActiveBlock {
public:
    void Activate() override;
    void Reset() override;
    void Pause() override;
    void Unpause() override;

    bool InGameplay() const;

private:
    void OnCreate() override;
    void SetSpeed(float speed);

    Ref<Animator> animator;
    std::vector<Ref<Animator>> childAnimators;
    Ref<ToxicPoolManager> manager;
};

}  // namespace brambleton
