/*
 * Passes a press on to the door at once, but sounds the click only when the surrogate's trigger
 * comes back.
 */
#include "game/scenery/props/button_press_space_station.h"

#include "engine/audio/audio.h"
#include "game/net/network_surrogate.h"
#include "game/scenery/movers/space_station_door.h"

namespace brambleton {

REGISTER_COMPONENT(ButtonPressSpaceStation);

void ButtonPressSpaceStation::Describe(Fields& fields) {
    FloorButton::Describe(fields);
    fields.Required("spaceStationDoor", spaceStationDoor);
    fields.Optional("networkSurrogate", networkSurrogate);
}

void ButtonPressSpaceStation::OnPress() {
    if (spaceStationDoor) spaceStationDoor->Toggle();
    if (networkSurrogate) networkSurrogate->SetTriggerVal();
}

void ButtonPressSpaceStation::OnStep() {
    // The base step detects the press and calls OnPress, so leaving it out would make the button
    // dead.
    FloorButton::OnStep();
    if (networkSurrogate && networkSurrogate->TriggerVal() && !wiseAudioString.empty())
        Audio::Post(wiseAudioString, GetObject());
}

}  // namespace brambleton
