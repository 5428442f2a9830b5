#pragma once

#include <optional>
#include <vector>

#include "engine/render/art/raster.h"

namespace brambleton {

/// One texture that many small rasters share. Each takes the highest place, then the leftmost, that is free for it on
/// a grid of the rasters' own step, so a place that is given back takes whatever fits it next.
class Atlas {
public:
    static constexpr int Side = 2040;  ///< Not a power of two, like the sides of every raster.

    struct Place {
        IVec2 topLeft;
        IVec2 size;
    };

    struct Added {
        TextureRegion region;
        Place place;
    };

    Atlas() { Clear(); }

    /// Nothing when there is no room.
    std::optional<Added> Add(const Raster& raster);

    /// Only once nothing that is still to be drawn shows what lies there.
    void Free(const Place& place);

    void Clear();

private:
    static constexpr int Cells = Side / Raster::Grid;

    std::optional<IVec2> FindCells(IVec2 cells) const;
    void Mark(const Place& place, bool taken);

    Texture texture{IVec2(Side), Texture::Format::Rgba, Raster::Levels};
    /// For each cell, row by row: how many free cells start at it and run to the right.
    std::vector<uint16_t> freeRun;
};

}  // namespace brambleton
