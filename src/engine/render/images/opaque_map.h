#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/images/picture.h"
#include "engine/system/math/geometry.h"

namespace brambleton {

/// Where a picture is wholly opaque, kept in blocks of 2 x 2 pixels at a bit each. Art that covers only such places
/// can be drawn without blending, which a software driver does far faster, and which lets it forget whatever it was
/// to draw beneath.
class OpaqueMap {
public:
    OpaqueMap() = default;
    explicit OpaqueMap(const Picture& picture);

    /// Nothing opaque yet: the picture's rows are added a band at a time.
    explicit OpaqueMap(IVec2 pictureSize);

    /// `rows` are the picture's rows from `firstRow`, which is even, as is their count unless they end the picture.
    void AddRows(const Picture& rows, int firstRow);

    /// Whether every pixel within `reach` pixels of `area` (fractions from the lower left) is opaque. Beyond its
    /// edges the picture goes on as its edge pixels, as a raster's frame does. An empty map covers nothing.
    bool Covers(const Rect& area, float reach) const;

    IVec2 PictureSize() const { return pictureSize; }

private:
    static constexpr int Block = 2;

    bool RowIsOpaque(int row, int first, int last) const;

    IVec2 pictureSize{0};
    int wordsPerRow = 0;
    std::vector<uint64_t> bits;
};

}  // namespace brambleton
