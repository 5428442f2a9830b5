#pragma once

#include "game/pieces/active_block.h"

namespace brambleton {

class Animator;
class BoxCollider;
class Collider;

/// A hydrant that, turn and turn about, shoots up a column of water with its cap riding on top, and lets it fall.
class FireHydrant : public ActiveBlock {
public:
    void Describe(Fields& fields) override;

    void Act(float deltaTime) override;
    void Disable() override;
    void Enable() override;
    void Reset() override;
    void Pause() override;
    void Unpause() override;

    bool On() const { return on; }
    float Height() const { return height; }

    Ref<BoxCollider> Geyser;  ///< The column, which grows upward from where it stands.
    Ref<Object> Cap;
    Ref<Collider> capProjectile;
    Ref<Animator> HydrantAnimator;
    float Interval = 2;  ///< Seconds shut, and seconds open, at platform speed 1.
    float riseTime = 0.5f;
    float fallTime = 0.5f;
    float riseHeight = 3;  ///< World units.

protected:
    void OnStart() override;

private:
    void Toggle();
    void Grow(float deltaTime);
    void SetHeight(float newHeight);
    void SetAnimatorOn(bool value);

    float timer = 0;
    bool on = false;
    bool animating = false;
    float height = 0;
};

}  // namespace brambleton
