#pragma once

#include "engine/system/pending.h"
#include "game/input/input_key.h"
#include "game/lobby/usable_prop.h"

namespace brambleton {

class Character;

/// The treehouse's wardrobe. A character that uses it is held still while its player picks outfits.
class OutfitChangeProp : public UsableProp {
public:
    /// Lets the character go; with `unFreeze` it can move again.
    void Release(bool /*unFreeze*/) { Pending(); }

    Ref<Character> characterUsing;            ///< Who stands at it now.
    InputKey usedInputKey = InputKey::NoKey;  ///< The key that opened it, whose release the picker lets pass once.
};

}  // namespace brambleton
