/*
 * Offers a named operation that hands the call on to the required unlock box, which does the
 * actual removing.
 */
#include "game/stage/camera/remove_camera_target.h"

#include "game/saves/unlocks/unlock_box.h"

namespace brambleton {

REGISTER_COMPONENT(RemoveCameraTarget);

void RemoveCameraTarget::Describe(Fields& fields) {
    fields.Required("unlockBox", unlockBox);
    fields.Operation<&RemoveCameraTarget::removeCameraTartget>("removeCameraTartget");
}

void RemoveCameraTarget::removeCameraTartget() {
    unlockBox->removeCameraTarget();
}

}  // namespace brambleton
