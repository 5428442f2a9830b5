#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class Camera;

/// A camera that frames exactly what another camera frames, every frame.
class MirrorCamera : public Component {
public:
    /// Copies once the other camera's late work, such as a flip, is done for the frame.
    static constexpr int HookPriority = 100;

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnLateUpdate() override;

    Ref<Camera> CameraToMirror;
    Ref<Camera> own;
};

}  // namespace brambleton
