#include "engine/render/art/raster.h"

#include <algorithm>
#include <bit>
#include <span>
#include <utility>

namespace brambleton {
namespace {

constexpr int Margin = Raster::Grid / 2;
constexpr int CellSize = 48;
constexpr int LeastAreaToTrim = 256 * 256;

Picture::Pixel Premultiplied(Picture::Pixel pixel) {
    auto scaled = [&](uint8_t channel) { return static_cast<uint8_t>((channel * pixel.a + 127) / 255); };
    return pixel.a == 255 ? pixel : Picture::Pixel{scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
}

int PaddedSide(int side) {
    const int padded = (side + 2 * Margin + Raster::Grid - 1) / Raster::Grid * Raster::Grid;
    return std::has_single_bit(unsigned(padded)) ? padded + Raster::Grid : padded;
}

Picture PadAndPremultiply(const Picture& picture) {
    Picture padded(IVec2(PaddedSide(picture.Width()), PaddedSide(picture.Height())));
    for (int row = 0; row < padded.Height(); ++row) {
        const Picture::Pixel* from = &picture.At(0, std::clamp(row - Margin, 0, picture.Height() - 1));
        Picture::Pixel* to = &padded.At(0, row);
        Picture::Pixel* end = std::transform(from, from + picture.Width(), to + Margin, Premultiplied);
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

/// Looks a little past the cell, as far as filtering reaches.
bool IsPainted(const Picture& picture, IVec2 cellTopLeft) {
    const IVec2 from = glm::max(cellTopLeft - Raster::Grid, 0);
    const IVec2 to = glm::min(cellTopLeft + CellSize + Raster::Grid, picture.Size());
    for (int row = from.y; row < to.y; ++row) {
        const std::span pixels(&picture.At(from.x, row), to.x - from.x);
        if (std::ranges::any_of(pixels, [](Picture::Pixel pixel) { return pixel.a != 0; })) return true;
    }
    return false;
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

std::vector<Raster::Part> FindPaintedParts(const Picture& picture, const OpaqueMap& opaque) {
    // The coarsest level's filter reaches this far into a part.
    constexpr float Reach = 2 * Raster::Grid;
    if (picture.Width() * picture.Height() < LeastAreaToTrim) {
        const Rect whole{{0, 0}, {1, 1}};
        return {{whole, opaque.Covers(whole, Reach)}};
    }
    auto fraction = [&](int column, int row) {
        const Vec2 fromTop = glm::min(Vec2(column, row) / Vec2(picture.Size()), 1.0f);
        return Vec2(fromTop.x, 1 - fromTop.y);
    };
    auto isOpaque = [&](int left, int top) {
        return opaque.Covers({fraction(left, top + CellSize), fraction(left + CellSize, top)}, Reach);
    };
    std::vector<Raster::Part> parts;
    for (int top = 0; top < picture.Height(); top += CellSize) {
        for (int right = 0; right < picture.Width();) {
            if (!IsPainted(picture, {right, top})) {
                right += CellSize;
                continue;
            }
            const int left = right;
            const bool runIsOpaque = isOpaque(left, top);
            while (right < picture.Width() && IsPainted(picture, {right, top}) && isOpaque(right, top) == runIsOpaque) {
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

}  // namespace

Raster::Raster(Picture picture)
    : size(picture.Size()), opaque(picture), paintedParts(FindPaintedParts(picture, opaque)) {
    levels[0] = PadAndPremultiply(std::exchange(picture, {}));
    for (int level = 1; level < Levels; ++level) levels[level] = Halved(levels[level - 1]);

    const Picture& padded = levels[0];
    const auto [left, width] = StoredRun(padded.Width(), [&](int column) {
        for (int row = 0; row < padded.Height(); ++row) {
            if (padded.At(column, row).a != 0) return true;
        }
        return false;
    });
    const auto [top, height] = StoredRun(padded.Height(), [&](int row) {
        const std::span pixels(&padded.At(left, row), width);
        return std::ranges::any_of(pixels, [](Picture::Pixel pixel) { return pixel.a != 0; });
    });
    stored = {{left, top}, {width, height}};
}

TextureRegion Raster::WriteTo(Texture& texture, IVec2 topLeft) const {
    for (int level = 0; level < Levels; ++level) {
        texture.Write(topLeft >> level, levels[level].Size(), levels[level].Pixels().data(), level);
    }
    return texture.Region(topLeft + Margin, size);
}

TextureRegion Raster::WriteAlone(Texture& texture) const {
    for (int level = 0; level < Levels; ++level) {
        const Picture& picture = levels[level];
        const IVec2 topLeft = stored.topLeft >> level;
        texture.Write({0, 0}, stored.size >> level, &picture.At(topLeft.x, topLeft.y), level, picture.Width());
    }
    // Outside the texture lies only what its clamped edge gives: clear pixels, as in the padded picture.
    return texture.Region(IVec2(Margin) - stored.topLeft, size);
}

}  // namespace brambleton
