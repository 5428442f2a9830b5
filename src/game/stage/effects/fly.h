#pragma once

#include <array>

#include "engine/anim/curve.h"
#include "engine/render/images/image.h"
#include "engine/scene/objects/component.h"

namespace brambleton {

class Character;
class GrassAnimator;

/// Buzzes after a zombie.
class Fly : public Component {
public:
    void Describe(Fields& fields) override;

    /// Also picks one of its looks.
    void Initialize(Character& character);

private:
    void OnUpdate() override;

    Ref<Character> followTarget;
    Vec3 followOffset;
    Curve flyFollowSpeed;  ///< By the square of the distance.
    Ref<GrassAnimator> customAnimator;
    std::array<std::vector<Image>, 4> looks;
};

}  // namespace brambleton
