/*
 * Keeps the camera on this object in step with CameraToMirror by copying its transform and lens
 * settings late in the frame. OnStart looks up the object's own camera once, and without either
 * camera the update does nothing.
 */
#include "game/lobby/treehouse/mirror_camera.h"

#include "engine/render/camera.h"
#include "engine/scene/objects/object.h"

namespace brambleton {

REGISTER_COMPONENT(MirrorCamera);

void MirrorCamera::Describe(Fields& fields) {
    fields.Optional("CameraToMirror", CameraToMirror);
}

void MirrorCamera::OnStart() {
    own = Find<Camera>();
}

void MirrorCamera::OnLateUpdate() {
    if (!CameraToMirror || !own) return;
    const Object& source = CameraToMirror->GetObject();
    Object& mirror = own->GetObject();
    mirror.SetPosition(source.Position());
    mirror.SetRotation(source.Rotation());
    mirror.SetLocalScale(source.LocalScale());
    // Both fieldOfView and halfHeight are copied along with the orthographic switch, so the pair
    // still match if the source changes its kind of projection while running.
    own->fieldOfView = CameraToMirror->fieldOfView;
    own->orthographic = CameraToMirror->orthographic;
    own->halfHeight = CameraToMirror->halfHeight;
    // A flipped level flips the projection, which the copy must follow to line up.
    own->mirrorX = CameraToMirror->mirrorX;
    own->mirrorY = CameraToMirror->mirrorY;
}

}  // namespace brambleton
