/*
 * Cuts a resized picture into textured quads and trims those quads by straight lines.
 * `CoverWithPatches` splits each axis into bands (low edge, middle, high edge) and makes a patch
 * where a row crosses a column. The patches then may go through `CutPatches`, or through
 * `SweepPatches`, which builds a clock-like sweep from such cuts. Positions and picture
 * coordinates are cut together, so the picture does not shift when a patch loses a part.
 */
#include "engine/render/images/image_patch.h"

#include "engine/render/images/image.h"

namespace brambleton {
namespace {

/// More tiles than this along one axis are stretched to fit.
constexpr float MostTiles = 256;

/// A stretch of one axis and the stretch of the picture that it shows.
struct Band {
    float from, to, sourceFrom, sourceTo;
};

std::vector<Band> BandsAlong(int axis, const Rect& area, const ImageFrame& frame, float edgeScale, bool tiled) {
    const float innerFrom = area.min[axis] + frame.lowEdges[axis] * edgeScale;
    const float innerTo = area.max[axis] - frame.highEdges[axis] * edgeScale;
    const float sourceFrom = frame.lowEdges[axis] / frame.size[axis];
    const float sourceTo = 1 - frame.highEdges[axis] / frame.size[axis];
    const float inner = innerTo - innerFrom;
    // Stretching is tiling with a single tile as long as the middle. The lower bound also keeps
    // `tile` above zero when the edges take up the whole picture, as long as there is a middle to
    // fill.
    const float tile = tiled ? std::max((sourceTo - sourceFrom) * frame.size[axis], inner / MostTiles) : inner;

    std::vector<Band> bands;
    if (innerFrom > area.min[axis]) bands.push_back({area.min[axis], innerFrom, 0, sourceFrom});
    // With 90 to fill and tiles of 20 this gives 5. The last is 10 long and shows half of the
    // middle, so repeats are cut off, not squeezed. A middle of no length gets no tile, which also
    // avoids dividing by zero.
    const int tiles = inner > 0 ? CeilToInt(inner / tile) : 0;
    for (int i = 0; i < tiles; ++i) {
        const float from = innerFrom + tile * i;
        // The last tile ends on `innerTo` itself, so rounding leaves no gap before the high edge.
        const float to = i + 1 == tiles ? innerTo : innerFrom + tile * (i + 1);
        bands.push_back({from, to, sourceFrom, Lerp(sourceFrom, sourceTo, (to - from) / tile)});
    }
    if (innerTo < area.max[axis]) bands.push_back({innerTo, area.max[axis], sourceTo, 1});
    return bands;
}

/// Edges shrink alike on both axes, so that round corners stay round in a thin bar.
float EdgeScale(const Rect& area, const ImageFrame& frame) {
    float scale = 1;
    for (int axis : {0, 1}) {
        const float edges = frame.lowEdges[axis] + frame.highEdges[axis];
        // Edges of 20 + 20 in an area 10 high give 0.25, and the edges along the width shrink by
        // that too.
        if (edges > 0) scale = std::min(scale, area.Size()[axis] / edges);
    }
    return scale;
}

// Walks round the corners, keeping those on the wanted side and adding a point where a side
// crosses the line. Only signs and ratios of the distances count, so `normal` need not have length
// one.
void CutPatch(const ImagePatch& patch, Vec2 point, Vec2 normal, std::vector<ImagePatch>& kept) {
    // Each of the four corners adds at most two points.
    std::array<Vec2, 8> positions, sources;
    size_t count = 0;
    auto add = [&](size_t from, size_t to, float t) {
        positions[count] = glm::mix(patch.positions[from], patch.positions[to], t);
        sources[count++] = glm::mix(patch.sources[from], patch.sources[to], t);
    };
    for (size_t corner = 0; corner < 4; ++corner) {
        const size_t next = (corner + 1) % 4;
        const float here = glm::dot(patch.positions[corner] - point, normal);
        const float there = glm::dot(patch.positions[next] - point, normal);
        if (here >= 0) add(corner, corner, 0);
        // A corner right on the line has distance 0: it is kept above and makes no second point
        // here. Distances of 3 and -1 cross at 3 / 4 of the way.
        if (here * there < 0) add(corner, next, here / (here - there));
    }
    // Fans out from point 0, two triangles to a patch. Five points give 0 1 2 3 and then 0 3 4 4,
    // a triangle with its last corner repeated. Fewer than three points give nothing.
    for (size_t i = 1; i + 1 < count; i += 2) {
        const size_t last = std::min(i + 2, count - 1);
        kept.push_back({{positions[0], positions[i], positions[i + 1], positions[last]},
                        {sources[0], sources[i], sources[i + 1], sources[last]}});
    }
}

std::array<Vec2, 4> Corners(const Rect& rect) {
    return {rect.min, Vec2(rect.max.x, rect.min.y), rect.max, Vec2(rect.min.x, rect.max.y)};
}

}  // namespace

ImagePatch ImagePatch::Between(const Rect& area, const Rect& source) {
    return {Corners(area), Corners(source)};
}

ImageFrame ImageFrame::Of(const Image& image, float scale) {
    const Image::Borders borders = image.SliceBorders();
    return {image.Size() * scale, Vec2(borders.left, borders.bottom) * scale, Vec2(borders.right, borders.top) * scale};
}

void CoverWithPatches(const Rect& area, const ImageFrame& frame, bool tiled, std::vector<ImagePatch>& patches) {
    // `patches` is added to, never emptied, and stays as it was if there is nothing to show.
    if (area.Width() <= 0 || area.Height() <= 0 || frame.size.x <= 0) return;
    const float edgeScale = EdgeScale(area, frame);
    const std::vector<Band> columns = BandsAlong(0, area, frame, edgeScale, tiled);
    for (const Band& row : BandsAlong(1, area, frame, edgeScale, tiled)) {
        for (const Band& column : columns) {
            patches.push_back(
                ImagePatch::Between({{column.from, row.from}, {column.to, row.to}},
                                    {{column.sourceFrom, row.sourceFrom}, {column.sourceTo, row.sourceTo}}));
        }
    }
}

void CutPatches(std::vector<ImagePatch>& patches, Vec2 point, Vec2 normal) {
    // The old patches are moved out first, since the pieces are pushed into the same vector.
    for (const ImagePatch& patch : std::exchange(patches, {})) CutPatch(patch, point, normal, patches);
}

void SweepPatches(std::vector<ImagePatch>& patches, Vec2 center, float share, bool clockwise) {
    const Vec2 firstHalf(clockwise ? 1 : -1, 0);
    // Points to the side the hand has already passed. Clockwise at a share of 0.25 it points up,
    // which together with the right half leaves the upper right quarter.
    const Vec2 behindHand = Rotated(-firstHalf, (clockwise ? -360 : 360) * share);
    if (share <= 0.5f) {
        CutPatches(patches, center, firstHalf);
        CutPatches(patches, center, behindHand);
        return;
    }
    // Two cuts in a row can only leave up to half a turn. Beyond that, the first half is kept
    // whole and only the second is cut at the hand.
    std::vector<ImagePatch> secondHalf = patches;
    CutPatches(patches, center, firstHalf);
    CutPatches(secondHalf, center, -firstHalf);
    CutPatches(secondHalf, center, behindHand);
    patches.insert(patches.end(), secondHalf.begin(), secondHalf.end());
}

}  // namespace brambleton
