#pragma once

#include "engine/system/pending.h"
#include "game/pieces/active_block.h"

namespace brambleton {

class Character;

/// Swallows characters and fires them.
class AnimalCannon : public ActiveBlock {
public:
    static void OnCharacterRespawned(Character&) { Pending(); }
};

}  // namespace brambleton
