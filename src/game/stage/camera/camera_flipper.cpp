/*
 * Copies both flip settings to the camera at every late update, so a modifier that is switched off
 * also turns the picture back.
 */
#include "game/stage/camera/camera_flipper.h"

#include "engine/render/camera.h"
#include "game/core/rules/modifiers/modifiers.h"

namespace brambleton {

REGISTER_COMPONENT(CameraFlipper);

void CameraFlipper::Describe(Fields& fields) {
    fields.Required("flippedCamera", flippedCamera);
}

void CameraFlipper::OnLateUpdate() {
    const Modifiers& modifiers = Modifiers::GetInstance();
    flippedCamera->mirrorX = modifiers.CameraFlippedOnX();
    flippedCamera->mirrorY = modifiers.CameraFlippedOnY();
}

}  // namespace brambleton
