#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class Animator;

/// Plays an element in and out through its animator's bool "Show".
class UiElementAnimation : public Component {
public:
    void Describe(Fields& fields) override;

    void Activate();
    void Reset();

private:
    Ref<Animator> animator;
};

}  // namespace brambleton
