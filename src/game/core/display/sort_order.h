#pragma once

#include <vector>

#include "engine/scene/ref.h"

namespace brambleton {

class Drawable;
class Object;

/// Moves all the sprites of an object to a new place in the drawing order, keeping their order among themselves.
class SortOrder {
public:
    SortOrder() = default;
    SortOrder(const Object& object, bool limitToArtSprites) { Intitialize(object, limitToArtSprites); }

    /// Takes the present orders of the active sprites, and of the first particles, as relative to a base of 0.
    /// With `limitToArtSprites` the sprites are those that the object's `Placeable` lists as its art.
    void Intitialize(const Object& object, bool limitToArtSprites);

    void setSortOrder(int orderNumber);

    int currentBaseOrder = 0;

private:
    struct SpriteInfo {
        Ref<Drawable> sprite;
        int relativeOrder;
    };

    void Remember(Drawable* sprite);

    std::vector<SpriteInfo> spriteInfos;
};

}  // namespace brambleton
