#pragma once

#include "engine/system/pending.h"
#include "game/cursors/cursor.h"

namespace brambleton {

class Character;

/// The cursor with which a player picks an animal in the treehouse.
class LobbyCursor : public Cursor {
public:
    void OnCharacterPickConfirmed(Character&) { Pending(); }
    void OnCharacterPickDenied() { Pending(); }
    void MakeMagicSmoke(Object& /*where*/, float /*uniformScale*/, bool /*useCursorColor*/) { Pending(); }

    Ref<Character> Picked;
    bool InGame = false;  ///< The level loads: it hears no game events.
};

}  // namespace brambleton
