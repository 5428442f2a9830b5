#pragma once

#include "game/pieces/active_block.h"

namespace brambleton {

class Animator;

/// A wave that its animation rolls in over the level during each run. In sudden death only one comes.
class WaveMoveV2 : public ActiveBlock {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;
    void Activate() override;
    void Reset() override;
    void Pause() override;
    void Unpause() override;
    void SpriteAssignmentRule(Sprite* /*sprite*/) override {}

    /// Takes the wave away at once, without its ebb.
    void InstantReset();

    bool Waving() const { return waving; }

protected:
    void ToSuddenDeath() override;

private:
    Ref<Animator> animator;
    bool waving = false;
};

}  // namespace brambleton
