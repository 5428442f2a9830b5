#pragma once

#include <string>

#include "engine/anim/animator_id.h"
#include "game/pieces/active_block.h"

namespace brambleton {

class Animator;

/// A trap whose blade its animation moves: the animation runs only while the trap is active, at the pace of the
/// platform-speed modifier, and carries the blade's hazard colliders with it.
class AnimatedBlade : public ActiveBlock {
public:
    void Describe(Fields& fields) override;

    void Act(float deltaTime) override;
    void Activate() override;
    void Disable() override;
    void EnablePlacement(bool showGuides) override;
    void Reset() override;
    void Pause() override;
    void Unpause() override;

    /// Called by the animation, when the blade starts a cut.
    void activateSound();

    float SawMoveSpeed = 1;  ///< The animation's speed at platform speed 1.
    std::string LinearSawSoundEvent;

protected:
    /// `onParameter` is the animator's bool that runs the blade.
    void TakeAnimator(Ref<Animator> animator, AnimatorId onParameter);
    void SetOn(bool on);

    Ref<Animator> anim;

private:
    float RunningSpeed() const;

    AnimatorId on;
};

}  // namespace brambleton
