#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class Animator;
class Sprite;

/// One splash of a pool: shown and played where something falls in, then hidden again by the end of its animation.
class WaterSplash : public Component {
public:
    void Describe(Fields& fields) override;

    void Splash();
    /// For the end of the splash's animation.
    void doneSplashing();

    bool Splashing() const { return splashing; }

private:
    void OnStart() override;

    Ref<Animator> animator;
    Ref<Sprite> spriteRenderer;
    bool splashing = false;
    bool started = false;
};

}  // namespace brambleton
