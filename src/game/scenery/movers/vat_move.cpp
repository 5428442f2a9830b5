#include "game/scenery/movers/vat_move.h"

namespace brambleton {

REGISTER_COMPONENT(VatMove);

void VatMove::Describe(Fields& fields) {
    fields.Optional("movingUp", movingUp);
    fields.Optional("moveSpeed", moveSpeed);
    fields.Optional("upperLimit", upperLimit);
    fields.Optional("pauseTime", pauseTime);
}

void VatMove::OnUpdate() {
    Object& object = GetObject();
    if (movingUp) {
        if (object.Position().y > upperLimit) {
            movingUp = false;
        } else {
            object.SetPosition(object.Position() + Vec3(0, moveSpeed * Time::Delta(), 0));
        }
    }
    // Every frame at rest starts a wait of its own; each that ends only sets it rising, and at the top that stops at
    // once again, so the vat holds there.
    if (!movingUp) StartRoutine(RiseAgainLater());
}

Routine VatMove::RiseAgainLater() {
    co_await Seconds(pauseTime);
    movingUp = true;
}

}  // namespace brambleton
