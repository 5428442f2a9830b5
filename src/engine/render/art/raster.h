#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/images/opaque_map.h"
#include "engine/render/images/picture.h"
#include "engine/render/images/texture.h"

namespace brambleton {

class ImageSource;

/// Which pixels of a picture are not wholly clear, a bit each, added a band of rows at a time.
class PaintedMap {
public:
    explicit PaintedMap(IVec2 pictureSize);

    /// `rows` are the picture's rows from `firstRow`.
    void AddRows(const Picture& rows, int firstRow);

    /// Whether any pixel of the rectangle from `from` to `to`, exclusive, in pixels from the top left, is painted.
    bool AnyIn(IVec2 from, IVec2 to) const;

    IVec2 PictureSize() const { return pictureSize; }

private:
    IVec2 pictureSize;
    int wordsPerRow;
    std::vector<uint64_t> bits;
};

/// A picture made ready for a texture: premultiplied, mip-mapped, and framed by copies of its edge pixels, so that
/// tiles meet without seams and neighbours in an atlas never bleed in. Needs no GL until it is written.
///
/// No texture of art has a side that is a power of two, the atlas's included: a software driver compiles its shader
/// anew for each kind of side, and the first picture would wait for two. A padded side that would be one is a step
/// longer.
class Raster {
public:
    static constexpr int Levels = 4;

    /// Places and padded sizes are multiples of this, so that they halve evenly at every level.
    static constexpr int Grid = 1 << (Levels - 1);

    /// A rectangle, in fractions from the lower left. An opaque one is opaque at every level, edges and all.
    struct Part {
        Rect area;
        bool opaque = false;
    };

    explicit Raster(Picture picture);

    IVec2 PaddedSize() const { return levels[0].Size(); }
    TextureRegion WriteTo(Texture& texture, IVec2 topLeft) const;

    /// What a texture of the raster's own needs to hold, in padded pixels: the clear rows and columns around the
    /// picture are left out, all but a border as wide as the coarsest level's texel, on the grid. Sampled past its
    /// edge, such a texture gives the same clear pixels that lay there, at every level.
    IVec2 StoredSize() const { return stored.size; }

    /// Writes what `StoredSize` holds into a texture of that size, at as many levels as it has.
    TextureRegion WriteAlone(Texture& texture) const;

    /// A texture of every level, from one whose one level holds what a raster stored: its further levels are those
    /// that the raster would have written. Flush the batch first if `first` was written this frame.
    static std::unique_ptr<Texture> WithLevels(const Texture& first);

    /// Rectangles, in fractions from the lower left, outside which the picture is clear. Drawing only these saves
    /// filling the empty sky of a large backdrop.
    const std::vector<Part>& PaintedParts() const { return paintedParts; }
    const OpaqueMap& Opaque() const { return opaque; }

    /// Padded pixels.
    struct Stored {
        IVec2 topLeft;
        IVec2 size;
    };

private:
    IVec2 size;
    std::array<Picture, Levels> levels;
    Stored stored;
    OpaqueMap opaque;
    std::vector<Part> paintedParts;
};

/// The same raster as `Raster` would make of the same picture, made a band of rows at a time and written into its
/// texture band by band, so that neither the pictures on its way nor the whole raster stand beside the texture. The
/// picture is drawn twice: first band by band to find where it is painted and opaque, and so what its texture holds,
/// then again for the bands that the texture holds.
///
/// Drawn from markup, a band may differ a little from the whole along a long straight edge that starts above it: the
/// rasteriser moves an edge's crossing down five times a row by a step rounded to a 1024th of a pixel, from the edge's
/// first row, so the whole picture's crossing carries the rounding of every row above, where a band starts the edge
/// afresh at its own first row. Only a band drawn with every row above it would match, and that is the whole picture.
class RasterInBands {
public:
    /// The rows of the padded raster from `firstRow`, at every level.
    struct Band {
        int firstRow = 0;
        std::array<Picture, Raster::Levels> levels;  ///< Empty if the band was passed over.
    };

    /// `size` is the picture's, before it is padded.
    explicit RasterInBands(IVec2 size);

    /// Draws the picture a band at a time, keeping only where it is painted and opaque. Any thread may call it, once,
    /// before the calls below.
    void Gather(const ImageSource& source);

    /// What a texture of the raster's own holds, as `Raster::StoredSize`, and the bands, from the first to the end,
    /// that reach into it.
    IVec2 StoredSize() const { return stored.size; }
    std::pair<int, int> StoredBands() const;

    /// Any thread may make a band; `WriteTo` writes what the texture holds of it, at as many levels as it has.
    Band Make(const ImageSource& source, int index) const;
    void WriteTo(Texture& texture, const Band& band) const;

    TextureRegion Region(const Texture& texture) const;
    std::vector<Raster::Part> PaintedParts() const;
    const OpaqueMap& Opaque() const { return opaque; }

private:
    std::pair<int, int> SourceRows(int index) const;

    IVec2 size;
    IVec2 padded;
    int bandRows;
    OpaqueMap opaque;
    PaintedMap painted;
    Raster::Stored stored;
};

}  // namespace brambleton
