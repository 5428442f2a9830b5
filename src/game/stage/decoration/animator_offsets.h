#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class Animator;

/// Gives an animator's "RandomOffset" a value of its own, so that copies do not move as one.
class OffsetAnimation : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    Ref<Animator> animator;
    float minOffset = 0;
    float maxOffset = 1;
};

/// One of a row of flashing things, each with its own phase.
class FlashOffsetSpeed : public Component {
public:
    void Describe(Fields& fields) override;
    void Show(bool show);

private:
    float Offset = 0;
    float Speed = 1;  ///< Seconds per flash.
};

}  // namespace brambleton
