#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class Animator;

/// Lies over the treehouse's underground: while any animal is down there, the challenge mode's sound plays open, and
/// muffled again once the last one has left. Its animator hears the same as the bool "Underground", and fades the view
/// of the underground in and out by `alpha`.
class UndergroundTrigger : public Component {
public:
    void Describe(Fields& fields) override;

    bool AudioUnderground() const { return audioUnderGround; }

    /// How far the view of the underground is faded in, 0 to 1.
    float alpha = 0;

private:
    void OnStep() override;
    void OnTriggerStay(Collider& other) override;
    void OnDestroy() override;

    void SetAudioUnderground(bool underground);

    Ref<Animator> animator;
    bool characterInside = false;  ///< In this step so far.
    bool audioUnderGround = false;
};

}  // namespace brambleton
