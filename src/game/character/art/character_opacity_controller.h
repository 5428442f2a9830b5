#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class Character;

/// Fades the character above it: out while it is invisible, and halfway while it is a ghost.
class CharacterOpacityController : public Component {
public:
    void Describe(Fields& fields) override;

    /// Gives everyone a glimpse of where an invisible character starts.
    void OnStartPlayPhase();

    float currentOpacity = 1;

private:
    void OnCreate() override;
    void OnUpdate() override;

    float TargetOpacity() const;

    Ref<Character> character;
    float transitionSpeed = 4;  ///< Opacity per second.
    int invisibleFramesThreshold = 3;
    int invisibleFrames = 0;
    float forceVisibleTime = 0;
};

}  // namespace brambleton
