#pragma once

#include "game/pieces/active_block.h"

namespace brambleton {

class Animator;
class BoxCollider;

/// A block with a spiked face that turns over at a steady beat through the run: safe side up, then spikes up. Its clip
/// carries the colliders over with the face, so that it kills from whichever side the spikes are on.
class FlippingBlock : public ActiveBlock {
public:
    void Describe(Fields& fields) override;

    void Disable() override;
    void Place(int playerNumber, bool sendEvent = true, bool force = false) override;
    void Act(float deltaTime) override;
    void Reset() override;
    void Pause() override;
    void Unpause() override;

    bool Solid() const { return solid; }

    Ref<BoxCollider> BottomCollider;
    Ref<BoxCollider> HazardCollider;
    float Interval = 2;  ///< Seconds between flips at platform speed 1.
    Ref<Animator> FlippingBlockAnimator;

protected:
    void OnCreate() override;

private:
    float timer = 0;
    bool solid = true;
};

}  // namespace brambleton
