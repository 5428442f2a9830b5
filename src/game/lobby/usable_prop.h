#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"
#include "game/input/input_key.h"

namespace brambleton {

class Character;
class LobbyPlayer;

/// Something in the treehouse that a character can stand at and use.
class UsableProp : public Component {
public:
    bool Use(LobbyPlayer*, InputKey) {
        Pending();
        return false;
    }

    /// Lets the character that uses it go, thawed with `unFreeze`.
    void Release(bool /*unFreeze*/) { Pending(); }

    std::vector<Ref<Character>> hoverCharacters;
};

}  // namespace brambleton
