#include "engine/render/art/raster.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <span>
#include <utility>

#include "engine/render/art/image_source.h"

namespace brambleton {
namespace {

constexpr int Margin = Raster::Grid / 2;
constexpr int CellSize = 48;
constexpr int LeastAreaToTrim = 256 * 256;
/// About this many pixels of the padded raster a band, at its first level.
constexpr int BandPixels = 128 * 1024;
constexpr int WordBits = 64;

Picture::Pixel Premultiplied(Picture::Pixel pixel) {
    auto scaled = [&](uint8_t channel) { return static_cast<uint8_t>((channel * pixel.a + 127) / 255); };
    return pixel.a == 255 ? pixel : Picture::Pixel{scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
}

int PaddedSide(int side) {
    const int padded = (side + 2 * Margin + Raster::Grid - 1) / Raster::Grid * Raster::Grid;
    return std::has_single_bit(unsigned(padded)) ? padded + Raster::Grid : padded;
}

/// `rows` rows of the padded picture from `firstRow`, made from a strip of the picture's rows from `stripFirstRow`:
/// the edge pixels go on outward as a frame.
Picture PadAndPremultiply(const Picture& strip, int stripFirstRow, int pictureHeight, int paddedWidth, int firstRow,
                          int rows) {
    Picture padded(IVec2(paddedWidth, rows));
    for (int row = 0; row < rows; ++row) {
        const int from = std::clamp(firstRow + row - Margin, 0, pictureHeight - 1) - stripFirstRow;
        const Picture::Pixel* source = &strip.At(0, from);
        Picture::Pixel* to = &padded.At(0, row);
        Picture::Pixel* end = std::transform(source, source + strip.Width(), to + Margin, Premultiplied);
        std::fill_n(to, Margin, to[Margin]);
        std::fill(end, to + padded.Width(), end[-1]);
    }
    return padded;
}

Picture Halved(const Picture& picture) {
    Picture half(picture.Size() / 2);
    for (int row = 0; row < half.Height(); ++row) {
        const Picture::Pixel* upper = &picture.At(0, 2 * row);
        const Picture::Pixel* lower = &picture.At(0, 2 * row + 1);
        for (int column = 0; column < half.Width(); ++column, upper += 2, lower += 2) {
            auto mean = [&](uint8_t Picture::Pixel::*channel) -> uint8_t {
                return (upper[0].*channel + upper[1].*channel + lower[0].*channel + lower[1].*channel + 2) / 4;
            };
            using Pixel = Picture::Pixel;
            half.At(column, row) = {mean(&Pixel::r), mean(&Pixel::g), mean(&Pixel::b), mean(&Pixel::a)};
        }
    }
    return half;
}

void FillLevels(std::array<Picture, Raster::Levels>& levels) {
    for (int level = 1; level < Raster::Levels; ++level) levels[level] = Halved(levels[level - 1]);
}

/// Looks a little past the cell, as far as filtering reaches.
bool IsPainted(const PaintedMap& painted, IVec2 cellTopLeft) {
    const IVec2 from = glm::max(cellTopLeft - Raster::Grid, 0);
    const IVec2 to = glm::min(cellTopLeft + CellSize + Raster::Grid, painted.PictureSize());
    return painted.AnyIn(from, to);
}

/// Joins a run of cells to the part above it, if that is just as wide and as opaque.
void AddRun(std::vector<Raster::Part>& parts, const Raster::Part& run) {
    auto above = std::ranges::find_if(parts, [&](const Raster::Part& part) {
        return part.area.min.x == run.area.min.x && part.area.max.x == run.area.max.x &&
               part.area.min.y == run.area.max.y && part.opaque == run.opaque;
    });
    if (above == parts.end()) return parts.push_back(run);
    above->area.min.y = run.area.min.y;
}

std::vector<Raster::Part> FindPaintedParts(const PaintedMap& picture, const OpaqueMap& opaque) {
    // The coarsest level's filter reaches this far into a part.
    constexpr float Reach = 2 * Raster::Grid;
    const IVec2 size = picture.PictureSize();
    if (size.x * size.y < LeastAreaToTrim) {
        const Rect whole{{0, 0}, {1, 1}};
        return {{whole, opaque.Covers(whole, Reach)}};
    }
    auto fraction = [&](int column, int row) {
        const Vec2 fromTop = glm::min(Vec2(column, row) / Vec2(size), 1.0f);
        return Vec2(fromTop.x, 1 - fromTop.y);
    };
    auto isOpaque = [&](int left, int top) {
        return opaque.Covers({fraction(left, top + CellSize), fraction(left + CellSize, top)}, Reach);
    };
    std::vector<Raster::Part> parts;
    for (int top = 0; top < size.y; top += CellSize) {
        for (int right = 0; right < size.x;) {
            if (!IsPainted(picture, {right, top})) {
                right += CellSize;
                continue;
            }
            const int left = right;
            const bool runIsOpaque = isOpaque(left, top);
            while (right < size.x && IsPainted(picture, {right, top}) && isOpaque(right, top) == runIsOpaque) {
                right += CellSize;
            }
            AddRun(parts, {{fraction(left, top + CellSize), fraction(right, top)}, runIsOpaque});
        }
    }
    return parts;
}

/// The smallest run of `length` that holds every index for which `painted` is true, widened by a clear step of the
/// grid on each side and kept on it, its length never a power of two; all of it if nothing is painted.
std::pair<int, int> StoredRun(int length, auto painted) {
    int first = 0;
    while (first < length && !painted(first)) ++first;
    if (first == length) return {0, length};
    int end = length;
    while (!painted(end - 1)) --end;
    int from = std::max(0, (first - Raster::Grid) / Raster::Grid * Raster::Grid);
    int to = std::min(length, (end + 2 * Raster::Grid - 1) / Raster::Grid * Raster::Grid);
    // Less than the whole, whose length is never a power of two, so a step more fits on one side or the other.
    if (std::has_single_bit(unsigned(to - from))) {
        if (to < length) {
            to += Raster::Grid;
        } else {
            from -= Raster::Grid;
        }
    }
    return {from, to - from};
}

/// What a texture of the raster's own holds of the padded picture, found from where the picture is painted: the frame
/// repeats its edge pixels, so a padded row or column is painted where the one it repeats is.
Raster::Stored StoredPart(const PaintedMap& painted, IVec2 padded) {
    const IVec2 size = painted.PictureSize();
    auto repeated = [](int index, int length) { return std::clamp(index - Margin, 0, length - 1); };
    const auto [left, width] = StoredRun(padded.x, [&](int column) {
        const int from = repeated(column, size.x);
        return painted.AnyIn({from, 0}, {from + 1, size.y});
    });
    const int firstColumn = repeated(left, size.x), endColumn = repeated(left + width - 1, size.x) + 1;
    const auto [top, height] = StoredRun(padded.y, [&](int row) {
        const int from = repeated(row, size.y);
        return painted.AnyIn({firstColumn, from}, {endColumn, from + 1});
    });
    return {{left, top}, {width, height}};
}

}  // namespace

PaintedMap::PaintedMap(IVec2 size)
    : pictureSize(size), wordsPerRow((size.x + WordBits - 1) / WordBits), bits(size_t(wordsPerRow) * size.y) {}

void PaintedMap::AddRows(const Picture& rows, int firstRow) {
    for (int row = 0; row < rows.Height(); ++row) {
        uint64_t* words = &bits[size_t(firstRow + row) * wordsPerRow];
        const Picture::Pixel* pixels = &rows.At(0, row);
        for (int column = 0; column < pictureSize.x; ++column) {
            if (pixels[column].a != 0) words[column / WordBits] |= uint64_t(1) << (column % WordBits);
        }
    }
}

bool PaintedMap::AnyIn(IVec2 from, IVec2 to) const {
    if (from.x >= to.x) return false;
    const int firstWord = from.x / WordBits, lastWord = (to.x - 1) / WordBits;
    for (int row = from.y; row < to.y; ++row) {
        const uint64_t* words = &bits[size_t(row) * wordsPerRow];
        for (int word = firstWord; word <= lastWord; ++word) {
            uint64_t wanted = ~uint64_t(0);
            if (word == firstWord) wanted &= ~uint64_t(0) << (from.x % WordBits);
            if (word == lastWord && to.x % WordBits != 0) wanted &= ~(~uint64_t(0) << (to.x % WordBits));
            if (words[word] & wanted) return true;
        }
    }
    return false;
}

Raster::Raster(Picture picture) : size(picture.Size()), opaque(picture) {
    PaintedMap painted(size);
    painted.AddRows(picture, 0);
    paintedParts = FindPaintedParts(painted, opaque);
    levels[0] = PadAndPremultiply(std::exchange(picture, {}), 0, size.y, PaddedSide(size.x), 0, PaddedSide(size.y));
    FillLevels(levels);
    stored = StoredPart(painted, PaddedSize());
}

TextureRegion Raster::WriteTo(Texture& texture, IVec2 topLeft) const {
    for (int level = 0; level < Levels; ++level) {
        texture.Write(topLeft >> level, levels[level].Size(), levels[level].Pixels().data(), level);
    }
    return texture.Region(topLeft + Margin, size);
}

TextureRegion Raster::WriteAlone(Texture& texture) const {
    for (int level = 0; level < texture.Levels(); ++level) {
        const Picture& picture = levels[level];
        const IVec2 topLeft = stored.topLeft >> level;
        texture.Write({0, 0}, stored.size >> level, &picture.At(topLeft.x, topLeft.y), level, picture.Width());
    }
    // Outside the texture lies only what its clamped edge gives: clear pixels, as in the padded picture.
    return texture.Region(IVec2(Margin) - stored.topLeft, size);
}

/// The stored part of a raster lies on the grid, so each level of it is the level before it halved, as the whole's.
std::unique_ptr<Texture> Raster::WithLevels(const Texture& first) {
    Picture level(first.Size());
    first.Read({0, 0}, level.Size(), level.Pixels().data());
    auto texture = std::make_unique<Texture>(first.Size(), Texture::Format::Rgba, Levels);
    for (int index = 0; index < Levels; ++index) {
        if (index > 0) level = Halved(level);
        texture->Write({0, 0}, level.Size(), level.Pixels().data(), index);
    }
    return texture;
}

RasterInBands::RasterInBands(IVec2 pictureSize)
    : size(pictureSize),
      padded(PaddedSide(size.x), PaddedSide(size.y)),
      bandRows(std::max(Raster::Grid, BandPixels / padded.x / Raster::Grid * Raster::Grid)),
      opaque(size),
      painted(size) {}

/// The picture's rows that the band's padded rows repeat, from `first` to `end`: only the band's own, unless it holds
/// only the frame below the picture.
std::pair<int, int> RasterInBands::SourceRows(int index) const {
    const int firstRow = index * bandRows;
    const int rows = std::min(bandRows, padded.y - firstRow);
    const int first = std::clamp(firstRow - Margin, 0, size.y - 1);
    return {first, std::clamp(firstRow + rows - Margin, first + 1, size.y)};
}

void RasterInBands::Gather(const ImageSource& source) {
    for (int index = 0; index * bandRows - Margin < size.y; ++index) {
        const auto [first, end] = SourceRows(index);
        const Picture strip = source.RasterizeRows(size, first, end - first);
        opaque.AddRows(strip, first);
        painted.AddRows(strip, first);
    }
    stored = StoredPart(painted, padded);
}

std::pair<int, int> RasterInBands::StoredBands() const {
    return {stored.topLeft.y / bandRows, (stored.topLeft.y + stored.size.y + bandRows - 1) / bandRows};
}

RasterInBands::Band RasterInBands::Make(const ImageSource& source, int index) const {
    Band band{index * bandRows, {}};
    const auto [first, end] = SourceRows(index);
    const Picture strip = source.RasterizeRows(size, first, end - first);
    band.levels[0] =
        PadAndPremultiply(strip, first, size.y, padded.x, band.firstRow, std::min(bandRows, padded.y - band.firstRow));
    FillLevels(band.levels);
    return band;
}

void RasterInBands::WriteTo(Texture& texture, const Band& band) const {
    for (int level = 0; level < texture.Levels(); ++level) {
        const Picture& rows = band.levels[level];
        const int bandTop = band.firstRow >> level, storedTop = stored.topLeft.y >> level;
        const int from = std::max(bandTop, storedTop);
        const int to = std::min(bandTop + rows.Height(), storedTop + (stored.size.y >> level));
        if (from >= to) continue;
        const IVec2 extent(stored.size.x >> level, to - from);
        texture.Write({0, from - storedTop}, extent, &rows.At(stored.topLeft.x >> level, from - bandTop), level,
                      rows.Width());
    }
}

TextureRegion RasterInBands::Region(const Texture& texture) const {
    return texture.Region(IVec2(Margin) - stored.topLeft, size);
}

std::vector<Raster::Part> RasterInBands::PaintedParts() const {
    return FindPaintedParts(painted, opaque);
}

}  // namespace brambleton
