#pragma once

#include "engine/scene/objects/component.h"
#include "engine/system/math/geometry.h"

namespace brambleton {

class Camera;

/// Stops the game's camera from following, and has it show the whole box collider on this object.
/// Every level of ours frames its players with the game camera inside its bounds, so none carries one.
class FixCameraToBoundaries : public Component {
public:
    void Describe(Fields& fields) override;
    void AdjustCamera(Camera& camera);

private:
    void OnUpdate() override;
    void AdjustOrthographicCamera(Camera& camera, const Bounds& box) const;
    void AdjustPerspectiveCamera(Camera& camera, const Bounds& box) const;
    float HalfHeightToShow(const Camera& camera, const Bounds& box) const;

    float margin = 1;  ///< Scales the box.
};

}  // namespace brambleton
