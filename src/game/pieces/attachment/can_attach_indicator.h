#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class HoneyPiece;
class Sprite;

/// Fades in over honey on a moving piece while something could still be stuck to it.
class CanAttachIndicator : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnUpdate() override;

    bool IsReadyToCarry() const;
    void SetAlpha(float alpha);

    Ref<HoneyPiece> honeyPiece;
    float changeSpeed = 0.01f;
    Ref<Sprite> sprite;
    Color initialColor;
    float currentAlpha = 0;
};

}  // namespace brambleton
