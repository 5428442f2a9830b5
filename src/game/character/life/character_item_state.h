#pragma once

#include "game/character/character.h"

namespace brambleton {

/// The private fields of `Character` for the items it carries and its idleness. Only the character's own sources
/// include this, so that changing a field here recompiles those that use it and nothing else.
struct Character::ItemState {
    Ref<IUsable> standingAtProp;
    bool jetpackTouched = false, pickedUpJetpack = false;
    bool jetpacking = false, lastJetpackState = false;
    Ref<Object> CoinCanvas;
    Ref<Label> CoinNumberText;

    Ref<Object> AFKWarningCanvas;
    Ref<Label> AFKWarningText;
    float afkTimer = 0, maxAFKTime = 0;
    bool AFKWarningEnabled = false;  ///< The countdown runs, though it shows only near its end.
    bool ignoreAFK = false;
};

}  // namespace brambleton
