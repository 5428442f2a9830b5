#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/art/raster.h"

namespace brambleton {

/// One texture that many small rasters share. Each takes the highest place, then the leftmost, that is free for it on
/// a grid of the rasters' own step, so a place that is given back takes whatever fits it next. It can start low and
/// grow taller as art needs the room, since the software renderer holds every texture whole from the moment it is
/// made. Growing copies what it holds into a new texture, so for a moment it costs both: it stops at half the
/// largest texture, and more art takes a further atlas rather than a copy of one this large.
class Atlas {
public:
    // No side is a power of two, like the sides of every raster, so that all art samples alike. Each is a whole
    // number of grid cells.
    static constexpr int Width = 2040;
    static constexpr int FirstHeight = 504;
    static constexpr int MostHeight = 1008;

    struct Place {
        IVec2 topLeft;
        IVec2 size;
    };

    struct Added {
        TextureRegion region;
        Place place;
    };

    explicit Atlas(int height = FirstHeight);

    /// Nothing when there is no room at the present height.
    std::optional<Added> Add(const Raster& raster);

    bool CanGrow() const { return texture->Size().y < MostHeight; }

    /// Doubles the height and keeps what it holds at the same pixels. Every region handed out before lies on the old
    /// texture: `Regrown` tells where it lies now. Flush the batch first.
    void Grow();
    TextureRegion Regrown(const TextureRegion& region) const;

    /// Copies what lies at `place` in `other` into a free place here, on the graphics side, and tells where `region`
    /// lies now; nothing when there is no room at the present height. The old place is still to be freed.
    std::optional<Added> Take(const Atlas& other, const Place& place, const TextureRegion& region);

    /// Only once nothing that is still to be drawn shows what lies there.
    void Free(const Place& place);

    /// Gives back every place, and the room that growing took.
    void Clear();

    IVec2 Size() const { return texture->Size(); }
    bool Empty() const { return places == 0; }

private:
    static constexpr int Columns = Width / Raster::Grid;
    static constexpr int MostRows = MostHeight / Raster::Grid;

    std::optional<IVec2> FindCells(IVec2 cells) const;
    void Mark(const Place& place, bool taken);
    void FreeAllCells();

    std::unique_ptr<Texture> texture;
    /// What `Regrown` scales by: the height before the last growth over the height after it.
    float grownBy = 1;
    /// For each cell, row by row: how many free cells start at it and run to the right.
    std::vector<uint16_t> freeRun;
    int places = 0;  ///< Handed out and not yet freed.
};

}  // namespace brambleton
