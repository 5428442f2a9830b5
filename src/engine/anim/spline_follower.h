#pragma once

#include "engine/anim/spline.h"
#include "engine/scene/objects/component.h"

namespace brambleton {

/// A spline laid out in its object's own space, for followers to share.
class SplinePath : public Component {
public:
    void Describe(Fields& fields) override;

    Spline points;
};

/// Keeps its object at some distance along a path. Clips may key the distance.
class SplineFollower : public Component {
public:
    void Describe(Fields& fields) override;

    /// In the path's own units.
    float Distance() const { return distance; }
    void SetDistance(float newDistance);

private:
    void OnStart() override { SetDistance(distance); }
    void OnFieldsChanged() override { SetDistance(distance); }

    Ref<SplinePath> track;
    float distance = 0;
    bool turns = true;  ///< Points its right axis along the path.
};

}  // namespace brambleton
