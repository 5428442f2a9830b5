#include "game/scenery/movers/space_station_door.h"

#include "engine/anim/animator.h"
#include "game/core/events/match_events.h"
#include "game/net/network_surrogate.h"

namespace brambleton {

REGISTER_COMPONENT(SpaceStationDoor);

void SpaceStationDoor::Describe(Fields& fields) {
    MeasuringMover::Describe(fields);
    fields.Required("Animator", animator);
    fields.Optional("followOtherDoor", followOtherDoor);
    fields.Operation<&SpaceStationDoor::MovementStarted>("MovementStarted");
    fields.Operation<&SpaceStationDoor::MovementDone>("MovementDone");
}

void SpaceStationDoor::OnUpdate() {
    // The other door's surrogate is bound some frames after the level starts, so a follower looks until it has one.
    if (followOtherDoor && !NetSurrogate) NetSurrogate = followOtherDoor->NetSurrogate;
    if (!NetSurrogate || MovementActivated) return;
    const bool wanted = NetSurrogate->BoolVal();
    if (wanted == lastNetsurrogateBool) return;
    lastNetsurrogateBool = wanted;
    if (animator) animator->SetBool("Bool", wanted);
}

void SpaceStationDoor::Toggle() {
    if (!NetSurrogate || MovementActivated) return;
    // From the state that the door shows, not the surrogate's: a client's request for the same press may reach the
    // host before the host sees the character on the button, and must not be flipped back.
    NetSurrogate->SetBoolVal(!lastNetsurrogateBool);
}

void SpaceStationDoor::Reset() {
    MeasuringMover::Reset();
    if (NetSurrogate) NetSurrogate->SetBoolVal(false);
}

void SpaceStationDoor::handleEvent(const GameEvent& event) {
    MeasuringMover::handleEvent(event);
    if (event.Is<LevelResetEvent>()) Reset();
}

}  // namespace brambleton
