#pragma once

#include "engine/scene/component.h"

namespace brambleton {

class Character;
class Cursor;
class Player;

/// A player of the session, in a level.
class GamePlayer : public Component {
public:
    Ref<Player> LocalPlayer;
    Ref<Character> CharacterInstance;
    Ref<Cursor> CursorInstance;
};

}  // namespace brambleton
