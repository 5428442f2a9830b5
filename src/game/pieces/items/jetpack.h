#pragma once

#include "engine/system/pending.h"
#include "game/pieces/active_block.h"

namespace brambleton {

class Character;

/// Lets the first character to touch it fly.
class Jetpack : public ActiveBlock {
public:
    Ref<Character> Carrier() const {
        Pending();
        return nullptr;
    }
    void SetCarrier(Character&) { Pending(); }
};

}  // namespace brambleton
