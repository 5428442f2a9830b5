#pragma once

#include <string>

#include "engine/scene/objects/component.h"

namespace brambleton {

class Animator;

/// A button in the floor that a character stands on. Every peer sees every character's contacts, so every peer
/// presses its own copy. A character standing still on it presses it once; stepping off lets it up.
class FloorButton : public Component {
public:
    void Describe(Fields& fields) override;

    bool Pressed() const { return characterInsideLastFrame; }

protected:
    virtual void OnPress() = 0;
    void OnStep() override;

    Ref<Animator> buttonAnimator;
    std::string wiseAudioString;  ///< Posted on a press; none if empty.

private:
    void OnTriggerStay(Collider& other) override;

    bool characterInside = false;
    bool characterInsideLastFrame = false;
};

}  // namespace brambleton
