#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class Animator;

/// A strand of honey that stretches from the honey to a character as long as it lasts; its clip decides how long.
class HoneySticker : public Component {
public:
    void Describe(Fields& fields) override;

    void triggerHoneyStick(Object& stickyTarget);

    /// For the clip, once the strand has snapped.
    void Finish();

private:
    void OnCreate() override;
    void OnUpdate() override;

    Ref<Animator> animator;
    Ref<Object> StickyTarget;
    bool followingCharacter = false;
    float offset = 0;
    float scale = 1;
};

}  // namespace brambleton
