#pragma once

#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"

namespace brambleton {

class Animator;
class Sprite;

/// One puff of the `SmokePool`: a sprite that plays once and hides again.
class SmokeEffect : public Component {
public:
    void Describe(Fields& fields) override;

    void SetTint(Color tint);
    void Poof();
    void donePoofing();

    Vec3 PositionOffset;  ///< From the point asked for, at scale 1.
    Vec3 DefaultScale{1};

private:
    void OnCreate() override;
    void Show(bool shown);

    Ref<Animator> animator;
    Ref<Sprite> sprite;
};

}  // namespace brambleton
