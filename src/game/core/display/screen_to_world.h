#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class Camera;

/// Pins its object to a point of the screen, in the plane z = 0. What the game keeps on screen lies on screen
/// canvases instead, so no scene has one.
class ScreenToWorld : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;

    Vec2 ScreenLocation;  ///< Fractions of the screen, from the lower left.
    Ref<Camera> mainCamera;
};

}  // namespace brambleton
