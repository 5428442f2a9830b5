#include "game/core/display/sort_order.h"

#include "engine/render/effects/particles.h"
#include "engine/render/sprite.h"
#include "engine/system/log.h"
#include "game/pieces/placeable.h"

namespace brambleton {

namespace {

std::vector<Ref<Sprite>> SpritesOf(const Object& object, bool limitToArtSprites) {
    if (limitToArtSprites) {
        if (const Placeable* piece = object.Find<Placeable>()) return piece->ArtSprites;
        Log::Warning("Something went wrong with SpriteOrder system");
    }
    return object.FindAllInChildren<Sprite>();
}

}  // namespace

void SortOrder::Intitialize(const Object& object, bool limitToArtSprites) {
    currentBaseOrder = 0;
    spriteInfos.clear();
    for (Sprite* sprite : SpritesOf(object, limitToArtSprites)) Remember(sprite);
    Remember(object.FindInChildren<Particles>());
}

void SortOrder::Remember(Drawable* sprite) {
    if (sprite) spriteInfos.push_back({sprite, sprite->order});
}

void SortOrder::setSortOrder(int orderNumber) {
    currentBaseOrder = orderNumber;
    for (const SpriteInfo& info : spriteInfos) {
        if (info.sprite) info.sprite->order = orderNumber + info.relativeOrder;
    }
}

}  // namespace brambleton
