#pragma once

#include "game/scenery/props/floor_button.h"

namespace brambleton {

class NetworkSurrogate;
class SpaceStationDoor;

/// The floor button that opens and shuts the space station's door. Its click is a networked trigger, so that every
/// peer hears one click however many of them saw the press.
class ButtonPressSpaceStation : public FloorButton {
public:
    void Describe(Fields& fields) override;

private:
    void OnPress() override;
    void OnStep() override;

    Ref<SpaceStationDoor> spaceStationDoor;
    Ref<NetworkSurrogate> networkSurrogate;
};

}  // namespace brambleton
