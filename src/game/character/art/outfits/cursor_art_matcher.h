#pragma once

#include <vector>

#include "engine/render/images/image.h"
#include "engine/scene/objects/component.h"
#include "engine/system/containers.h"
#include "game/core/types/animals.h"

namespace brambleton {

class ArtMatcher;
class Character;
class PlayerCursor;
class Outfit;
class Sprite;

/// Dresses the animal on a player's cursor as their character is dressed. It lies on or under the cursor's object.
class CursorArtMatcher : public Component {
public:
    static constexpr int HookPriority = 10;

    /// targetSpriteObject, which has the cursor's sprite.
    void Describe(Fields& fields) override;

    void Enable(bool show);
    void Disable() { Enable(false); }

    /// Looks for the character of the cursor's player, unless the one that it knows is unchanged.
    void Setup();
    void SetArtAlpha(float alpha);

private:
    void OnLateUpdate() override;

    bool IsCharacterUnchanged() const;
    void DropHolders();
    void Draw(int position, Outfit& outfit, int frame);

    Ref<Object> targetSpriteObject;
    Ref<Sprite> followTarget;
    Ref<PlayerCursor> cursor;
    Ref<Character> character;
    Ref<ArtMatcher> artMatcher;
    Animals animal = Animals::NONE;
    std::vector<int> characterOutfitsArray;
    OrderedMap<int, Ref<Sprite>> outputSpriteHolders;  ///< By the outfit's position in the art.
    Image lastSprite;
    int lastOrder = 0;
    bool active = false;
};

}  // namespace brambleton
