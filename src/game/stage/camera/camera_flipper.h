#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class Camera;

/// Mirrors a camera's picture as the camera-flip modifier says.
class CameraFlipper : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnLateUpdate() override;

    Ref<Camera> flippedCamera;
};

}  // namespace brambleton
