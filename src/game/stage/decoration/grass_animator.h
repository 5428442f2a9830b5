#pragma once

#include "engine/render/images/image.h"
#include "engine/scene/objects/component.h"

namespace brambleton {

class Sprite;

/// Flips many sprites through the same few frames, each out of step with its neighbours. Far cheaper than an
/// animator for each.
class GrassAnimator : public Component {
public:
    void Describe(Fields& fields) override;
    void SetFrames(std::vector<Image> frames);

private:
    void OnStart() override { Scatter(); }
    void OnUpdate() override;
    void Scatter();
    void ShowNextFrames();

    float Framerate = 12;
    std::vector<Image> grassSpriteAnimation;
    std::vector<Ref<Sprite>> grassSR;
    bool loop = false;  ///< Otherwise it goes back and forth.

    std::vector<int> grassNum;  ///< Each sprite's frame; negative on the way back.
    float timeToNextFrame = 0;
};

}  // namespace brambleton
