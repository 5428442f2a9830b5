/*
 * Moves its object vertically each frame and reverses the sign of the speed past a limit, so the
 * speed itself stores the direction.
 */
#include "game/scenery/movers/vat_move_up_down.h"

namespace brambleton {

REGISTER_COMPONENT(VatMoveUpDown);

void VatMoveUpDown::Describe(Fields& fields) {
    fields.Required("moveSpeed", moveSpeed);
    fields.Required("lowerLimit", lowerLimit);
    fields.Required("upperLimit", upperLimit);
}

void VatMoveUpDown::OnUpdate() {
    Object& object = GetObject();
    // At speed 2, half a second lowers it by 1; at -2 it rises by 1.
    object.SetPosition(object.Position() - Vec3(0, moveSpeed * Time::Delta(), 0));
    const float y = object.Position().y;
    if (y < lowerLimit) moveSpeed = -moveSpeed;
    if (y > upperLimit) moveSpeed = -moveSpeed;
}

}  // namespace brambleton
