/*
 * Hands out rectangles of one shared texture and keeps track of them on a coarse grid of cells.
 * New rasters, copies from another atlas and pixels put back all claim a place first and write to
 * the texture only if that succeeds, so a full atlas is left unchanged. Art moved from elsewhere
 * gets its texture coordinates reworked for its new place. The grid and the count of places must
 * change together, since emptiness is judged by the count alone.
 */
#include "engine/render/art/atlas.h"

#include <algorithm>

namespace brambleton {

namespace {

/// Where `region`, which lay on a texture of `fromSize` in art placed at `from`, lies once that art is at `to`.
TextureRegion Moved(const TextureRegion& region, IVec2 fromSize, IVec2 from, const Texture& texture, IVec2 to) {
    // Goes by way of pixels, since atlases may differ in height: v 0.25 of 1008 is pixel 252, and
    // art moved up from 240 to 0 puts it at 12, which is v 12/168 in an atlas 168 high.
    auto moved = [&](Vec2 uv) { return (uv * Vec2(fromSize) + Vec2(to - from)) / Vec2(texture.Size()); };
    return {&texture, {moved(region.uv.min), moved(region.uv.max)}};
}

}  // namespace

Atlas::Atlas(int height)
    : texture(std::make_unique<Texture>(IVec2(Width, height), Texture::Format::Rgba, Raster::Levels)),
      cells(height / Raster::Grid) {}

bool Atlas::Holds(const std::vector<IVec2>& sizes, int height) {
    Cells trial(height / Raster::Grid);
    // Searches and marks just as a real claim does, so the answer holds only for places claimed in
    // this same order.
    return std::ranges::all_of(sizes, [&](IVec2 size) {
        const auto cell = trial.Find(size / Raster::Grid);
        if (cell) trial.Mark({*cell * Raster::Grid, size}, true);
        return cell.has_value();
    });
}

std::optional<Atlas::Place> Atlas::Claim(IVec2 size) {
    const auto cell = cells.Find(size / Raster::Grid);
    if (!cell) return std::nullopt;
    const Place place{*cell * Raster::Grid, size};
    cells.Mark(place, true);
    ++places;
    return place;
}

std::optional<Atlas::Added> Atlas::Add(const Raster& raster) {
    const auto place = Claim(raster.PaddedSize());
    if (!place) return std::nullopt;
    return Added{raster.WriteTo(*texture, place->topLeft), *place};
}

bool Atlas::HasRoom(const Raster& raster) const {
    return cells.Find(raster.PaddedSize() / Raster::Grid).has_value();
}

std::optional<Atlas::Added> Atlas::Take(const Atlas& other, const Place& place, const TextureRegion& region) {
    const auto taken = Claim(place.size);
    if (!taken) return std::nullopt;
    texture->CopyFrom(*other.texture, place.topLeft, taken->topLeft, place.size, Raster::Levels);
    return Added{Moved(region, other.texture->Size(), place.topLeft, *texture, taken->topLeft), *taken};
}

Atlas::Lifted Atlas::Lift(const Place& place) const {
    Lifted lifted{place, texture->Size(), {}};
    for (int level = 0; level < Raster::Levels; ++level) {
        Picture& pixels = lifted.levels[level] = Picture(place.size >> level);
        texture->Read(place.topLeft >> level, pixels.Size(), pixels.Pixels().data(), level);
    }
    return lifted;
}

std::optional<Atlas::Added> Atlas::Put(const Lifted& lifted, const TextureRegion& region) {
    const auto put = Claim(lifted.place.size);
    if (!put) return std::nullopt;
    for (int level = 0; level < Raster::Levels; ++level) {
        const Picture& pixels = lifted.levels[level];
        texture->Write(put->topLeft >> level, pixels.Size(), pixels.Pixels().data(), level);
    }
    return Added{Moved(region, lifted.atlasSize, lifted.place.topLeft, *texture, put->topLeft), *put};
}

// Call once for each claim: a second call would lower the count again and could free cells since
// given to other art.
void Atlas::Free(const Place& place) {
    cells.Mark(place, false);
    --places;
}

void Atlas::Clear() {
    cells.FreeAll();
    places = 0;
}

Atlas::Cells::Cells(int rows) : rows(rows) {
    FreeAll();
}

void Atlas::Cells::FreeAll() {
    freeRun.resize(Columns * rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < Columns; ++column) freeRun[row * Columns + column] = Columns - column;
    }
}

std::optional<IVec2> Atlas::Cells::Find(IVec2 cells) const {
    auto run = [&](int column, int row) { return freeRun[row * Columns + column]; };
    for (int row = 0; row + cells.y <= rows; ++row) {
        for (int column = 0; column + cells.x <= Columns;) {
            if (const int free = run(column, row); free < cells.x) {
                // The cell that ends the run is taken, and starts before it have shorter runs
                // still. With 3 free and 5 needed, the search goes on 4 columns along.
                column += free + 1;
                continue;
            }
            int below = row + 1;
            while (below < row + cells.y && run(column, below) >= cells.x) ++below;
            if (below == row + cells.y) return IVec2(column, row);
            ++column;
        }
    }
    return std::nullopt;
}

void Atlas::Cells::Mark(const Place& place, bool taken) {
    const IVec2 from = place.topLeft / Raster::Grid;
    const IVec2 to = from + place.size / Raster::Grid;
    for (int row = from.y; row < to.y; ++row) {
        uint16_t* runs = &freeRun[row * Columns];
        const auto next = [&](int column) { return column + 1 < Columns ? runs[column + 1] : 0; };
        // Goes right to left, as each run is built from its right neighbour's. Freeing columns 2
        // to 4 beside a run of 3 at column 5 gives 4, 5 and 6, and a free column 1 then becomes 7.
        for (int column = to.x - 1; column >= from.x; --column) runs[column] = taken ? 0 : next(column) + 1;
        // The runs of the free cells to the left now end, or go on, here.
        for (int column = from.x - 1; column >= 0 && runs[column] != 0; --column) runs[column] = next(column) + 1;
    }
}

}  // namespace brambleton
