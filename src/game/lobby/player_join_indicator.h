#pragma once

#include "engine/net/net_component.h"
#include "engine/system/color.h"
#include "engine/system/pending.h"
#include "game/character/animals.h"

namespace brambleton {

/// Shows how far one player of the treehouse has come with joining, and as which animal.
class playerJoinIndicator : public NetComponent {
public:
    void PressEnabled() { Pending(); }
    void ChooseCharacterEnabled() { Pending(); }
    void PickLevelEnabled() { Pending(); }
    void ReadyEnabled() { Pending(); }
    /// Only here: a player of this peer is being added.
    void localJoining() { Pending(); }
    void setAnimalName(Animals, bool /*altSkin*/) { Pending(); }
    void setTintColor(Color) { Pending(); }

    bool altSkin = false;  ///< The name shown is that of the animal's skin.
};

}  // namespace brambleton
