#pragma once

#include <array>
#include <vector>

#include "engine/system/math/geometry.h"

namespace brambleton {

class Image;

/// A piece of a picture: where its corners go, and where they lie in the picture (0..1, y up). A triangle repeats its
/// last corner.
struct ImagePatch {
    std::array<Vec2, 4> positions;
    std::array<Vec2, 4> sources;

    static ImagePatch Between(const Rect& area, const Rect& source);
};

/// How much of a picture's edges keeps its size when the picture is resized.
struct ImageFrame {
    Vec2 size;  ///< Of the whole picture, like the edges in the units of the area to cover.
    Vec2 lowEdges;
    Vec2 highEdges;

    /// One unit of the image is `scale` units of the area.
    static ImageFrame Of(const Image& image, float scale);
};

/// Covers `area` with the picture. Its edges keep their size while there is room; the rest is stretched or repeated.
void CoverWithPatches(const Rect& area, const ImageFrame& frame, bool tiled, std::vector<ImagePatch>& patches);

/// Keeps what lies on the side of the line through `point` towards which `normal` points.
void CutPatches(std::vector<ImagePatch>& patches, Vec2 point, Vec2 normal);

/// Keeps the share of a full turn that a hand sweeps from twelve o'clock.
void SweepPatches(std::vector<ImagePatch>& patches, Vec2 center, float share, bool clockwise);

}  // namespace brambleton
