/*
 * Takes the view away from the ZoomCamera and fits its engine camera once to the box collider
 * found from this object. Updates keep looking until such a camera exists, and after the fit this
 * component switches itself off. An orthographic camera gets a new half height, a perspective one
 * a new distance.
 */
#include "game/stage/camera/fix_camera_to_boundaries.h"

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "game/stage/camera/zoom_camera.h"

namespace brambleton {

REGISTER_COMPONENT(FixCameraToBoundaries);

void FixCameraToBoundaries::Describe(Fields& fields) {
    fields.Optional("margin", margin);
}

void FixCameraToBoundaries::OnUpdate() {
    const Ref<ZoomCamera> gameCamera = Scene::Find<ZoomCamera>();
    if (!gameCamera || !gameCamera->useCamera) return;
    gameCamera->SetEnabled(false);
    AdjustCamera(*gameCamera->useCamera);
}

void FixCameraToBoundaries::AdjustCamera(Camera& camera) {
    const Bounds box = Find<BoxCollider>()->WorldBounds();
    if (camera.orthographic) {
        AdjustOrthographicCamera(camera, box);
    } else {
        AdjustPerspectiveCamera(camera, box);
    }
    SetEnabled(false);
}

float FixCameraToBoundaries::HalfHeightToShow(const Camera& camera, const Bounds& box) const {
    // The tighter of height and width decides. A box 40 wide and 10 high at aspect 2 needs max(10,
    // 20) / 2 = 10.
    return std::max(box.size.y, box.size.x / camera.Aspect()) * margin / 2;
}

void FixCameraToBoundaries::AdjustOrthographicCamera(Camera& camera, const Bounds& box) const {
    camera.GetObject().Teleport(ToVec3(box.center, camera.GetObject().Position().z));
    camera.halfHeight = HalfHeightToShow(camera, box);
    Log::Info("Camera boundaries centered and fixed.");
}

void FixCameraToBoundaries::AdjustPerspectiveCamera(Camera& camera, const Bounds& box) const {
    // The visible half height grows in proportion to distance, so dividing by its value at one
    // unit gives the distance.
    const float distance = HalfHeightToShow(camera, box) / camera.HalfHeightAt(1);
    camera.GetObject().SetRotation(NoRotation);
    camera.GetObject().Teleport(box.center - Vec3(0, 0, distance));
    Log::Info("Perspective camera distance updated to {}.", distance);
}

}  // namespace brambleton
