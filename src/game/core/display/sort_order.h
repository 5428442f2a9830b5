#pragma once

#include <vector>

#include "engine/scene/objects/ref.h"

namespace brambleton {

class Drawable;
class Object;
class Sprite;

/// Moves all the sprites of an object to a new place in the drawing order, keeping their order among themselves.
class SortOrder {
public:
    SortOrder() = default;
    explicit SortOrder(const Object& object, const std::vector<Ref<Sprite>>* artSprites = nullptr) {
        Intitialize(object, artSprites);
    }

    /// Takes the present orders of the active sprites, and of the first particles, as relative to a base of 0.
    /// Given `artSprites`, a piece's art, the sprites are those alone.
    void Intitialize(const Object& object, const std::vector<Ref<Sprite>>* artSprites = nullptr);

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
