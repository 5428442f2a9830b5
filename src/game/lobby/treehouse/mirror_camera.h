#pragma once

#include "engine/scene/component.h"

namespace brambleton {

class Camera;

/// A camera that frames exactly what another camera frames, every frame.
class MirrorCamera : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnLateUpdate() override;

    Ref<Camera> CameraToMirror;
    Ref<Camera> own;
};

}  // namespace brambleton
