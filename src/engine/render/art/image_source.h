#pragma once

#include <string>

#include "engine/render/images/image.h"
#include "engine/render/images/picture.h"

namespace brambleton {

/// What an `Image` stands for. It never changes once made, so any thread may rasterise it.
class ImageSource {
public:
    virtual ~ImageSource() = default;

    virtual Picture Rasterize(IVec2 size) const = 0;

    /// `rows` of the rows of `Rasterize(size)` from `firstRow`. Unless `drawsBandsAlone`, the whole picture is drawn
    /// for them.
    virtual Picture RasterizeRows(IVec2 size, int firstRow, int rows) const {
        Picture band(IVec2(size.x, rows));
        band.Paste(Rasterize(size), {0, -firstRow});
        return band;
    }

    std::string name;
    Rect bounds;
    Image::Borders borders;

    /// Pixels to the world unit beyond which it gains nothing.
    float maxDensity = 0;

    /// Such an image comes and goes, so it stays out of the atlases, which cannot free single places.
    bool transient = false;

    /// Whether `RasterizeRows` draws only the rows asked for, so that large art may come a band at a time.
    bool drawsBandsAlone = false;
};

}  // namespace brambleton
