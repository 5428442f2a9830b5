#pragma once

#include <optional>
#include <vector>

#include "engine/render/art/raster.h"

namespace brambleton {

/// One texture that many small rasters share, packed in shelves. Places are given back only all at once.
class Atlas {
public:
    static constexpr int Side = 2048;

    /// Nothing when there is no room.
    std::optional<TextureRegion> Add(const Raster& raster);
    void Clear();

private:
    struct Shelf {
        IVec2 free;  ///< Top left of what is left of it.
        int height;
    };

    Shelf* FindShelf(IVec2 size);

    Texture texture{IVec2(Side), Texture::Format::Rgba, Raster::Levels};
    std::vector<Shelf> shelves;
    int usedHeight = 0;
};

}  // namespace brambleton
