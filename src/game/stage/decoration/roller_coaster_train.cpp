/*
 * Sets the distance of every car on each update, so a change to mainDistances moves the whole
 * train.
 */
#include "game/stage/decoration/roller_coaster_train.h"

#include "engine/anim/spline_follower.h"

namespace brambleton {

REGISTER_COMPONENT(RollerCoasterTrain);

void RollerCoasterTrain::Describe(Fields& fields) {
    fields.Required("carPositions", carPositions);
    fields.Optional("offsetAmount", offsetAmount);
    fields.Optional("mainDistances", mainDistances);
}

void RollerCoasterTrain::OnUpdate() {
    for (size_t car = 0; car < carPositions.size(); ++car) {
        // With mainDistances 10 and offsetAmount -2, three cars sit at 10, 8 and 6.
        carPositions[car]->SetDistance(mainDistances + offsetAmount * static_cast<float>(car));
    }
}

}  // namespace brambleton
