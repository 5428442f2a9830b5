#pragma once

#include "engine/scene/component.h"

namespace brambleton {

/// Lies over the treehouse's underground: while any animal is down there, the challenge mode's sound plays open, and
/// muffled again once the last one has left.
class UndergroundTrigger : public Component {
public:
    void Describe(Fields& fields) override;

    bool AudioUnderground() const { return audioUnderGround; }

    /// How far the ground above is see-through, 0 to 1; content animates it.
    float alpha = 0;

private:
    void OnStep() override;
    void OnTriggerStay(Collider& other) override;
    void OnDestroy() override;

    void SetAudioUnderground(bool underground);

    bool characterInside = false;  ///< In this step so far.
    bool audioUnderGround = false;
};

}  // namespace brambleton
