#pragma once

#include <array>
#include <vector>

#include "engine/render/opaque_map.h"
#include "engine/render/picture.h"
#include "engine/render/texture.h"

namespace brambleton {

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

    /// Writes what `StoredSize` holds into a texture of that size.
    TextureRegion WriteAlone(Texture& texture) const;

    /// Rectangles, in fractions from the lower left, outside which the picture is clear. Drawing only these saves
    /// filling the empty sky of a large backdrop.
    const std::vector<Part>& PaintedParts() const { return paintedParts; }
    const OpaqueMap& Opaque() const { return opaque; }

private:
    struct Stored {
        IVec2 topLeft;
        IVec2 size;
    };

    IVec2 size;
    std::array<Picture, Levels> levels;
    Stored stored;
    OpaqueMap opaque;
    std::vector<Part> paintedParts;
};

}  // namespace brambleton
