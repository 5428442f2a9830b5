#include "engine/render/art/atlas.h"

namespace brambleton {

std::optional<TextureRegion> Atlas::Add(const Raster& raster) {
    Shelf* shelf = FindShelf(raster.PaddedSize());
    if (!shelf) return std::nullopt;
    const TextureRegion region = raster.WriteTo(texture, shelf->free);
    shelf->free.x += raster.PaddedSize().x;
    return region;
}

void Atlas::Clear() {
    shelves.clear();
    usedHeight = 0;
}

Atlas::Shelf* Atlas::FindShelf(IVec2 size) {
    Shelf* lowest = nullptr;
    for (Shelf& shelf : shelves) {
        const bool fits = shelf.height >= size.y && shelf.free.x + size.x <= Side;
        if (fits && (!lowest || shelf.height < lowest->height)) lowest = &shelf;
    }
    const bool isSnug = lowest && lowest->height <= size.y * 3 / 2;
    if (isSnug || usedHeight + size.y > Side) return lowest;
    shelves.push_back({{0, usedHeight}, size.y});
    usedHeight += size.y;
    return &shelves.back();
}

}  // namespace brambleton
