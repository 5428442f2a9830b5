#pragma once

#include "game/input/input_key.h"

namespace brambleton {

class Character;
class LobbyPlayer;

/// Something that a character standing at it uses with a button, as the treehouse's props are.
class IUsable {
public:
    /// True when it is now in use by that player's character.
    virtual bool Use(LobbyPlayer* lobbyPlayer, InputKey key) = 0;
    /// With `unFreeze` the character leaves it and can move again.
    virtual void Release(bool unFreeze) = 0;
    /// The character no longer stands at it.
    virtual void Unhover(Character& character) = 0;

protected:
    ~IUsable() = default;
};

}  // namespace brambleton
