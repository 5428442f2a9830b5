#pragma once

#include "engine/scene/component.h"

namespace brambleton {

class Camera;

/// Pins its object to a point of the screen, in the plane z = 0.
class ScreenToWorld : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;

    Vec2 ScreenLocation;  ///< Fractions of the screen, from the lower left.
    Ref<Camera> mainCamera;
};

}  // namespace brambleton
