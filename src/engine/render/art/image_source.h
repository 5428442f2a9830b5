#pragma once

#include <string>

#include "engine/render/image.h"
#include "engine/render/picture.h"

namespace brambleton {

/// What an `Image` stands for. It never changes once made, so any thread may rasterise it.
class ImageSource {
public:
    virtual ~ImageSource() = default;

    virtual Picture Rasterize(IVec2 size) const = 0;

    std::string name;
    Rect bounds;
    Image::Borders borders;

    /// Pixels to the world unit beyond which it gains nothing.
    float maxDensity = 0;

    /// Such an image comes and goes, so it stays out of the atlases, which cannot free single places.
    bool transient = false;
};

}  // namespace brambleton
