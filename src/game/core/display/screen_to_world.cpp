/*
 * Moves its object on each update to the world point at a fixed place in the camera's view.
 */
#include "game/core/display/screen_to_world.h"

#include "engine/render/camera.h"

namespace brambleton {

REGISTER_COMPONENT(ScreenToWorld);

void ScreenToWorld::Describe(Fields& fields) {
    fields.Optional("ScreenLocation", ScreenLocation);
    fields.Required("mainCamera", mainCamera);
}

void ScreenToWorld::OnUpdate() {
    // A camera at z = -10 gives a depth of 10.
    const float distance = -mainCamera->GetObject().Position().z;
    GetObject().SetPosition(mainCamera->ViewToWorld(ToVec3(ScreenLocation, distance)));
}

}  // namespace brambleton
