/*
 * Records each drawable's order once, then writes base plus recorded offset, so repeated moves do
 * not add up.
 */
#include "game/core/display/sort_order.h"

#include "engine/render/effects/particles.h"
#include "engine/render/sprite.h"

namespace brambleton {

void SortOrder::Intitialize(const Object& object, const std::vector<Ref<Sprite>>* artSprites) {
    currentBaseOrder = 0;
    spriteInfos.clear();
    for (Sprite* sprite : artSprites ? *artSprites : object.FindAllInChildren<Sprite>()) Remember(sprite);
    Remember(object.FindInChildren<Particles>());
}

void SortOrder::Remember(Drawable* sprite) {
    // An object without particles passes null here.
    if (sprite) spriteInfos.push_back({sprite, sprite->order});
}

void SortOrder::setSortOrder(int orderNumber) {
    currentBaseOrder = orderNumber;
    for (const SpriteInfo& info : spriteInfos) {
        // Recorded orders 3 and 5 become 103 and 105 at base 100, then 13 and 15 at base 10.
        if (info.sprite) info.sprite->order = orderNumber + info.relativeOrder;
    }
}

}  // namespace brambleton
