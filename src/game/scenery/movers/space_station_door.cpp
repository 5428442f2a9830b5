#include "game/scenery/movers/space_station_door.h"

#include "engine/anim/animator.h"
#include "game/net/network_surrogate.h"

namespace brambleton {

REGISTER_COMPONENT(SpaceStationDoor);

void SpaceStationDoor::Describe(Fields& fields) {
    MeasuringMover::Describe(fields);
    fields.Required("Animator", animator);
}

void SpaceStationDoor::Reset() {
    MeasuringMover::Reset();
    if (NetSurrogate) NetSurrogate->SetBoolVal(false);
}

}  // namespace brambleton
