#pragma once

#include <string>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"
#include "engine/system/math/math.h"

namespace brambleton {

class BoxCollider;
class Label;

/// The names of the viewers who chose a piece, flying out one after another around where it was placed. Placing
/// goes on while they fly, and the game camera keeps them in frame. It goes once the last name has landed.
class TwitchNameFireworks : public Component {
public:
    /// One flying name.
    struct FireworksTweener {
        Ref<Object> transform;
        Vec3 origin{0};
        Vec3 target{0};
        float rotateSpeed = 0;  ///< Degrees a frame.
        const Curve* curve = nullptr;
        float timer = 0;
        float duration = 1;  ///< Seconds: the time of the curve's last key.
        bool done = false;
    };

    void Describe(Fields& fields) override;

    void Initialize(const std::vector<std::string>& names);

    int NamesLaunched() const { return currentNameIdx; }
    int Flying() const { return static_cast<int>(tweens.size()); }
    /// Seconds between two names.
    float Spacing() const;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void Launch();

    Template<Label> twitchFlyingNameTemplate;
    Curve fireworksCurve = Curve::Smooth(0, 0, 1, 1);
    float fireworksRadiusMin = 200;
    float fireworksRadiusMax = 500;
    float fireworksMinRotateSpeed = -5;
    float fireworksMaxRotateSpeed = 5;
    std::vector<Color> colors;
    Ref<BoxCollider> boxCollider;

    std::vector<FireworksTweener> tweens;
    std::vector<std::string> names;
    int currentNameIdx = 0;
    float timer = 0;
    bool holdingPlacement = false;
};

}  // namespace brambleton
