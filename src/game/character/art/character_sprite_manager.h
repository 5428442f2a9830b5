#pragma once

#include "engine/system/pending.h"
#include "game/character/animals.h"
#include "game/character/art/character_sprite_library.h"

namespace brambleton {

/// The catalogue of the animals' art.
class CharacterSpriteManager {
public:
    static const CharacterSpriteManager& GetInstance() {
        static const CharacterSpriteManager instance;
        return instance;
    }

    std::optional<CharacterSpriteLibrary> GetCharacterSprites(Animals) const {
        Pending();
        return CharacterSpriteLibrary{};
    }
};

}  // namespace brambleton
