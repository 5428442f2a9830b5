#pragma once

#include "engine/system/pending.h"
#include "game/pieces/active_block.h"

namespace brambleton {

class BeeSwarm;
class Character;

/// Sends its bees after the first character to disturb it.
class Beehive : public ActiveBlock {
public:
    void SetFollowedCharacter(Character&) { Pending(); }

    Ref<Character> followedCharacter;
    Ref<BeeSwarm> bees;
};

}  // namespace brambleton
