#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/art/raster.h"

namespace brambleton {

/// One texture that many small rasters share. Each takes the highest place, then the leftmost, that is free for it on
/// a grid of the rasters' own step, so a place that is given back takes whatever fits it next. At its full height it
/// is half the largest texture, and more art takes a further atlas. It does not grow; a scene whose art fills little
/// of one has its art moved into a lower one.
class Atlas {
public:
    // No side is a power of two, like the sides of every raster, so that all art samples alike. Each is a whole
    // number of grid cells, and so is every height in steps of `HeightStep`.
    static constexpr int Width = 2040;
    static constexpr int Height = 1008;
    static constexpr int HeightStep = Height / 6;

    struct Place {
        IVec2 topLeft;
        IVec2 size;
    };

    struct Added {
        TextureRegion region;
        Place place;
    };

    /// What a place held, every level of it, read back from the graphics side.
    struct Lifted {
        Place place;
        IVec2 atlasSize;
        std::array<Picture, Raster::Levels> levels;
    };

    /// `height` is a multiple of `HeightStep`, at most `Height`.
    explicit Atlas(int height = Height);

    /// Whether places of these sizes, taken in this order, all find room in an empty atlas of `height`.
    static bool Holds(const std::vector<IVec2>& sizes, int height);

    /// Nothing when there is no room at the present height.
    std::optional<Added> Add(const Raster& raster);
    bool HasRoom(const Raster& raster) const;

    /// Copies what lies at `place` in `other` into a free place here, on the graphics side, and tells where `region`
    /// lies now; nothing when there is no room. The old place is still to be freed.
    std::optional<Added> Take(const Atlas& other, const Place& place, const TextureRegion& region);

    /// Reads what lies at `place`, so that it can be put back once the atlas has been emptied. Flush the batch first.
    Lifted Lift(const Place& place) const;

    /// Puts what was lifted into a free place, and tells where `region`, which lay on it, lies now; nothing when there
    /// is no room.
    std::optional<Added> Put(const Lifted& lifted, const TextureRegion& region);

    /// Only once nothing that is still to be drawn shows what lies there.
    void Free(const Place& place);

    /// Gives back every place.
    void Clear();

    IVec2 Size() const { return texture->Size(); }
    int Area() const { return Size().x * Size().y; }
    bool Empty() const { return places == 0; }

private:
    /// Which cells of the grid are free.
    class Cells {
    public:
        explicit Cells(int rows);
        std::optional<IVec2> Find(IVec2 cells) const;
        void Mark(const Place& place, bool taken);
        void FreeAll();

    private:
        static constexpr int Columns = Width / Raster::Grid;

        int rows;
        /// For each cell, row by row: how many free cells start at it and run to the right.
        std::vector<uint16_t> freeRun;
    };

    /// The free place for `size` pixels, now taken.
    std::optional<Place> Claim(IVec2 size);

    std::unique_ptr<Texture> texture;
    Cells cells;
    int places = 0;  ///< Handed out and not yet freed.
};

}  // namespace brambleton
