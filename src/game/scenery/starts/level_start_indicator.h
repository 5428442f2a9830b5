#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class Animator;
class Sprite;

/// The sign over a start area that lights up while runs begin there.
class LevelStartIndicator : public Component {
public:
    void Describe(Fields& fields) override;

    void Show();
    void Hide();

private:
    Ref<Sprite> glowingLight;
    Ref<Object> startZoneText_Box;
    Ref<Animator> lightAnimator;  ///< Its bool "On" lights the lamp.
};

}  // namespace brambleton
