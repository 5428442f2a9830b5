#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/system/math/color.h"
#include "game/character/art/character_sprite_library.h"
#include "game/core/types/animals.h"

namespace brambleton {

class Fields;

/// The catalogue of the animals' art. `NONE` has the blank sprite for every picture; any other value outside the
/// table, as a peer may send, is logged and has nothing.
class CharacterSpriteManager {
public:
    /// data/CharacterSprites.xml, unless another catalogue has been installed.
    static const CharacterSpriteManager& GetInstance();
    static void SetInstance(CharacterSpriteManager manager);

    void Describe(Fields& fields);

    std::optional<CharacterSpriteLibrary> GetCharacterSprites(Animals animal) const;
    Image GetCharaterPortrait(Animals animal) const;
    Image GetCharaterAliveIcon(Animals animal) const;
    Image GetCharaterDeadIcon(Animals animal) const;

    /// The first animal's, for a value that has none of its own.
    Color GetZombieColour(Animals animal) const;

private:
    struct Entry {
        void Describe(Fields& fields);
        Image InPose(std::string_view pose) const;

        std::string art;  ///< A puppet.
        Color zombieColor;
        bool sitsMirrored = false;
    };

    const Entry* FindEntry(Animals animal, std::string_view wanted) const;
    Image Icon(Animals animal, std::string_view pose) const;

    std::vector<Entry> entries;  ///< Animal n is at n - 1.
    std::string characterGraph;
    std::string spectatorGraph;
    Image DefaultBlankSprite;
};

}  // namespace brambleton
