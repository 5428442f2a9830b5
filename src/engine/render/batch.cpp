#include "engine/render/batch.h"

#include "engine/render/art/art_cache.h"
#include "engine/render/gl/triangle_stream.h"
#include "engine/render/images/image.h"
#include "engine/render/images/image_patch.h"
#include "engine/render/images/opaque_map.h"
#include "engine/render/material.h"

namespace brambleton {
namespace {

using Polygon = std::vector<Batch::Vertex>;

/// A software driver skips what lies beneath an unblended draw only in whole tiles of 64 x 64 pixels; below about
/// this many pixels a draw of its own costs more than blending would.
constexpr float LeastUnblendedArea = 128 * 128;

/// Smaller covers are not worth cutting other shapes for.
constexpr float LeastCoverSide = 32;
/// Each cover cuts a shape in up to four, so a shape beneath many covers could become more pieces than it saves.
constexpr size_t MostPieces = 16;

float AreaInPixels(std::span<const Vec4> corners, IVec2 targetSize) {
    float twice = 0;
    for (size_t index = 0; index < corners.size(); ++index) {
        const Vec4& from = corners[index];
        const Vec4& to = corners[(index + 1) % corners.size()];
        if (from.w <= 0) return 0;
        twice += from.x / from.w * to.y / to.w - to.x / to.w * from.y / from.w;
    }
    return std::abs(twice) / 2 * targetSize.x * targetSize.y / 4;
}

Batch::Vertex Between(const Batch::Vertex& a, const Batch::Vertex& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::mix(a.uv, b.uv, t), Lerp(a.color, b.color, t)};
}

/// Keeps the part that lies above `limit` on an axis, or below it if `side` is -1.
void Cut(const Polygon& polygon, Polygon& kept, int axis, float limit, float side) {
    kept.clear();
    for (size_t index = 0; index < polygon.size(); ++index) {
        const Batch::Vertex& from = polygon[index];
        const Batch::Vertex& to = polygon[(index + 1) % polygon.size()];
        const float fromDepth = (from.position[axis] - limit) * side;
        const float toDepth = (to.position[axis] - limit) * side;
        if (fromDepth >= 0) kept.push_back(from);
        if (fromDepth * toDepth < 0) kept.push_back(Between(from, to, fromDepth / (fromDepth - toDepth)));
    }
}

/// Cutting the shapes themselves needs no change of GL state, so clipping never splits a draw call.
void Clip(Polygon& polygon, Polygon& scratch, const Rect& rect) {
    for (int axis : {0, 1}) {
        Cut(polygon, scratch, axis, rect.min[axis], 1);
        Cut(scratch, polygon, axis, rect.max[axis], -1);
    }
}

Vec4 ClipPosition(const Vec4& position) {
    return position;
}

template <typename Corner>
Vec4 ClipPosition(const Corner& corner) {
    return corner.position;
}

bool IsInFront(const auto& corners) {
    return std::ranges::all_of(corners, [](const auto& corner) { return ClipPosition(corner).w > 0; });
}

/// Whether every corner lies beyond one and the same side of what the target shows, in clip space, where the driver
/// clips straight lines: then nothing of the shape between them can show either.
bool IsOutOfSight(std::span<const Vec4> corners) {
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            const bool beyond = std::ranges::all_of(corners, [&](const Vec4& c) { return side * c[axis] > c.w; });
            if (beyond) return true;
        }
    }
    return false;
}

Rect ScreenBounds(const auto& corners) {
    const Vec4 first = ClipPosition(corners[0]);
    Rect bounds{Vec2(first) / first.w, Vec2(first) / first.w};
    for (const auto& corner : corners) {
        const Vec2 point = Vec2(ClipPosition(corner)) / ClipPosition(corner).w;
        bounds = bounds.Union({point, point});
    }
    return bounds;
}

/// Keeps the part where the axis, in normalised device coordinates, lies above `limit`, or below it if `side` is -1.
/// Cutting in clip space keeps the texture's perspective.
template <typename Corner>
void CutInClipSpace(const std::vector<Corner>& corners, std::vector<Corner>& kept, int axis, float limit, float side) {
    kept.clear();
    for (size_t index = 0; index < corners.size(); ++index) {
        const Corner& from = corners[index];
        const Corner& to = corners[(index + 1) % corners.size()];
        const float fromDepth = (from.position[axis] - limit * from.position.w) * side;
        const float toDepth = (to.position[axis] - limit * to.position.w) * side;
        if (fromDepth >= 0) kept.push_back(from);
        if (fromDepth * toDepth < 0) {
            const float t = fromDepth / (fromDepth - toDepth);
            kept.push_back({glm::mix(from.position, to.position, t), glm::mix(from.uv, to.uv, t)});
        }
    }
}

}  // namespace

Batch::Batch(const Mat4& worldToClip, IVec2 targetSize, const Camera* camera)
    : stream(TriangleStream::Instance()), worldToClip(worldToClip), targetSize(targetSize), camera(camera) {}

Batch::~Batch() {
    Flush();
}

void Batch::Flush() {
    stream.Flush();
}

void Batch::Reset(const Mat4& localToWorld) {
    transform = localToWorld;
    clip.reset();
    material = nullptr;
    shift = {};
    additive = false;
}

float Batch::PixelsPerUnit() const {
    return std::max(PixelsPerAxis().x, PixelsPerAxis().y);
}

Vec2 Batch::PixelsPerAxis() const {
    const Vec2 pixelsPerClipUnit = Vec2(targetSize) / (2 * std::max((worldToClip * transform[3]).w, 0.01f));
    auto pixels = [&](int axis) { return glm::length(Vec2(worldToClip * transform[axis]) * pixelsPerClipUnit); };
    return {pixels(0), pixels(1)};
}

Vec2 Batch::PixelsPerImageUnit(const Image& image, Vec2 drawnSize) const {
    return PixelsPerAxis() * glm::abs(drawnSize) / image.Size();
}

namespace {

const ArtCache::Art& FindArt(const Image& image, Vec2 density, Batch& batch) {
    return ArtCache::Instance().Find(image, std::max(density.x, density.y), batch, std::min(density.x, density.y));
}

}  // namespace

TextureRegion Batch::Resolve(const Image& image, Vec2 drawnSize) {
    if (!image) return Blank();
    return FindArt(image, PixelsPerImageUnit(image, drawnSize), *this).region;
}

TextureRegion Batch::Blank() {
    return ArtCache::Instance().Find(Image::White(), 0, *this).region.Part({Vec2(0.5f), Vec2(0.5f)});
}

void Batch::DrawImage(const Image& image, const Rect& rect, Color color) {
    if (!image) return;
    const ArtCache::Art& art = FindArt(image, PixelsPerImageUnit(image, rect.Size()), *this);
    // The parts never overlap, so the opaque ones may all go first and share a draw.
    for (bool opaque : {true, false}) {
        for (const Raster::Part& part : art.paintedParts) {
            if (part.opaque != opaque) continue;
            const Rect place{glm::mix(rect.min, rect.max, part.area.min), glm::mix(rect.min, rect.max, part.area.max)};
            DrawRect(art.region.Part(part.area), place, color, opaque);
        }
    }
}

void Batch::DrawSliced(const Image& image, const Rect& rect, Color color, Fill fill, float imageScale) {
    if (!image || rect.Width() <= 0 || rect.Height() <= 0 || imageScale <= 0) return;
    const Image::Borders borders = image.SliceBorders();
    if (fill == Fill::Stretch && borders == Image::Borders()) return DrawImage(image, rect, color);

    const ImageFrame frame = ImageFrame::Of(image, imageScale);
    std::vector<ImagePatch> patches;
    CoverWithPatches(rect, frame, fill == Fill::Tile, patches);
    const ArtCache::Art& art = FindArt(image, PixelsPerImageUnit(image, frame.size), *this);
    DrawPatches(art.region, patches, color, &art.opaque);
}

void Batch::DrawPatches(const TextureRegion& region, std::span<const ImagePatch> patches, Color color, Vec2 offset) {
    for (const ImagePatch& patch : patches) {
        std::array<Vertex, 4> corners;
        for (size_t i = 0; i < corners.size(); ++i) {
            corners[i] = {ToVec3(patch.positions[i] + offset), region.At(patch.sources[i]), color};
        }
        DrawPolygon(*region.texture, corners);
    }
}

void Batch::DrawPatches(const TextureRegion& region, std::span<const ImagePatch> patches, Color color,
                        const OpaqueMap* opaque) {
    const Vec2 texels = region.uv.Size() * Vec2(region.texture->Size());
    const Vec2 pixelsPerUnit = PixelsPerAxis();
    for (const ImagePatch& patch : patches) {
        Rect source{patch.sources[0], patch.sources[0]}, place{patch.positions[0], patch.positions[0]};
        std::array<Vertex, 4> corners;
        for (size_t i = 0; i < corners.size(); ++i) {
            corners[i] = {ToVec3(patch.positions[i]), region.At(patch.sources[i]), color};
            source = source.Union({patch.sources[i], patch.sources[i]});
            place = place.Union({patch.positions[i], patch.positions[i]});
        }
        // The filter reaches a texel or so of the mip level that is sampled, which is coarser the more texels
        // fall on a pixel.
        const Vec2 texelsPerPixel = glm::abs(source.Size() * texels) / glm::max(place.Size() * pixelsPerUnit, 1e-3f);
        const float reach = 2 * std::clamp(std::max(texelsPerPixel.x, texelsPerPixel.y), 1.0f, float(Raster::Grid)) + 1;
        DrawPolygon(*region.texture, corners, opaque && opaque->Covers(source, reach));
    }
}

void Batch::DrawRect(const TextureRegion& region, const Rect& rect, Color color, bool opaque) {
    const Rect& uv = region.uv;
    const Vertex corners[] = {{{rect.min.x, rect.min.y, 0}, {uv.min.x, uv.min.y}, color},
                              {{rect.max.x, rect.min.y, 0}, {uv.max.x, uv.min.y}, color},
                              {{rect.max.x, rect.max.y, 0}, {uv.max.x, uv.max.y}, color},
                              {{rect.min.x, rect.max.y, 0}, {uv.min.x, uv.max.y}, color}};
    DrawPolygon(*region.texture, corners, opaque);
}

void Batch::DrawSegment(Vec3 from, Vec3 to, float width, Color color) {
    const Vec2 along = Normalized(Vec2(to - from)) * width / 2.0f;
    const Vec3 side(-along.y, along.x, 0);
    const TextureRegion blank = Blank();
    const Vec2 uv = blank.uv.min;
    const Vertex corners[] = {
        {from - side, uv, color}, {to - side, uv, color}, {to + side, uv, color}, {from + side, uv, color}};
    DrawPolygon(*blank.texture, corners);
}

std::optional<Rect> Batch::EffectiveClip() const {
    if (!material || !material->clip) return clip;
    return clip ? clip->Intersection(*material->clip) : material->clip;
}

void Batch::DrawPolygon(const Texture& texture, std::span<const Vertex> corners, bool opaque) {
    polygon.assign(corners.begin(), corners.end());
    for (Vertex& corner : polygon) corner.position = transform * Vec4(corner.position, 1);
    if (const auto rect = EffectiveClip()) Clip(polygon, clipped, *rect);
    if (polygon.size() < 3) return;

    clipCorners.clear();
    colors.clear();
    for (const Vertex& v : polygon) {
        const Color color = material ? v.color * material->ColorAt(v.position.y) : v.color;
        const float alpha = Clamp01(color.a);
        const Color blended{color.r * alpha, color.g * alpha, color.b * alpha, additive ? 0 : alpha};
        clipCorners.push_back(worldToClip * Vec4(v.position, 1));
        colors.push_back(Picture::Pixel::From(blended));
    }
    // A long tiled wall draws thousands of patches, most of them far out of sight.
    if (IsOutOfSight(clipCorners)) return;
    // Without blending, only what is wholly opaque looks the same.
    opaque = opaque && std::ranges::all_of(colors, [](Picture::Pixel color) { return color.a == 255; });
    if (!findingCovers) return Emit(texture, opaque);
    if (opaque) KeepCover();
}

void Batch::KeepCover() {
    if (clipCorners.size() != 4 || !IsInFront(clipCorners)) return;
    // Only an upright rectangle on the target: then it is as large as its bounds.
    const Rect bounds = ScreenBounds(clipCorners);
    const float area = AreaInPixels(clipCorners, targetSize);
    const float boundsArea = bounds.Width() * bounds.Height() * targetSize.x * targetSize.y / 4;
    if (std::abs(area - boundsArea) <= 1e-4f * boundsArea) found.push_back(bounds);
}

bool Batch::CouldCover(const Rect& localBounds) const {
    const Vec2 corners[] = {localBounds.min,
                            {localBounds.max.x, localBounds.min.y},
                            localBounds.max,
                            {localBounds.min.x, localBounds.max.y}};
    std::array<Vec4, 4> onTarget;
    for (size_t i = 0; i < onTarget.size(); ++i) onTarget[i] = worldToClip * transform * Vec4(corners[i], 0, 1);
    if (!IsInFront(onTarget)) return false;
    const Vec2 pixels = ScreenBounds(onTarget).Size() * Vec2(targetSize) / 2.0f;
    return std::min(pixels.x, pixels.y) >= LeastCoverSide;
}

void Batch::BeginFindingCovers() {
    findingCovers = true;
    found.clear();
}

void Batch::EndFindingCovers(std::vector<Rect>& newCovers) {
    findingCovers = false;
    if (found.empty()) return;
    // Rectangles that never overlap, such as a sprite's patches, cover their bounds when their areas add up to it.
    Rect whole = found.front();
    float area = 0;
    for (const Rect& rect : found) {
        whole = whole.Union(rect);
        area += rect.Width() * rect.Height();
    }
    if (std::abs(area - whole.Width() * whole.Height()) <= 1e-5f * whole.Width() * whole.Height()) found = {whole};
    // A pixel counts as covered when its centre is inside; going a pixel further in, to a pixel's edge, leaves no
    // doubt about any of them.
    const Vec2 half = Vec2(targetSize) / 2.0f;
    for (const Rect& rect : found) {
        const Vec2 low = glm::ceil((rect.min + 1.0f) * half) + 1.0f;
        const Vec2 high = glm::floor((rect.max + 1.0f) * half) - 1.0f;
        if (glm::any(glm::lessThan(high - low, Vec2(LeastCoverSide)))) continue;
        newCovers.push_back({low / half - 1.0f, high / half - 1.0f});
    }
}

void Batch::Emit(const Texture& texture, bool opaque) {
    // Only a shape of one colour is cut, so that no colour is found between its corners.
    auto isCovered = [&] {
        if (covers.empty() || !IsInFront(clipCorners)) return false;
        const Rect bounds = ScreenBounds(clipCorners);
        return std::ranges::any_of(covers, [&](const Rect& cover) { return cover.Overlaps(bounds); }) &&
               std::ranges::all_of(colors, [&](Picture::Pixel color) { return color == colors[0]; });
    };
    auto emitWhole = [&] {
        const bool large = AreaInPixels(clipCorners, targetSize) >= LeastUnblendedArea;
        const std::span<TriangleStream::Vertex> out =
            stream.AddPolygon(texture, shift, Count(polygon), opaque && large);
        for (size_t i = 0; i < polygon.size(); ++i) out[i] = {clipCorners[i], polygon[i].uv, colors[i]};
    };
    if (!isCovered()) return emitWhole();

    auto ensure = [](std::vector<std::vector<Corner>>& list, size_t size) {
        if (list.size() < size) list.resize(size);
    };
    ensure(pieces, 1);
    pieces[0].clear();
    for (size_t i = 0; i < polygon.size(); ++i) pieces[0].push_back({clipCorners[i], polygon[i].uv});
    size_t count = 1;
    for (const Rect& cover : covers) {
        size_t kept = 0;
        auto keep = [&](const std::vector<Corner>& piece) {
            if (piece.size() < 3) return;
            ensure(nextPieces, kept + 1);
            nextPieces[kept++].assign(piece.begin(), piece.end());
        };
        for (size_t index = 0; index < count; ++index) {
            const std::vector<Corner>& whole = pieces[index];
            if (!ScreenBounds(whole).Overlaps(cover)) {
                keep(whole);
                continue;
            }
            // What lies left and right of the cover, then below and above it.
            CutInClipSpace(whole, scratch, 0, cover.min.x, -1);
            keep(scratch);
            CutInClipSpace(whole, scratch, 0, cover.max.x, 1);
            keep(scratch);
            CutInClipSpace(whole, scratch, 0, cover.min.x, 1);
            CutInClipSpace(scratch, middle, 0, cover.max.x, -1);
            CutInClipSpace(middle, scratch, 1, cover.min.y, -1);
            keep(scratch);
            CutInClipSpace(middle, scratch, 1, cover.max.y, 1);
            keep(scratch);
        }
        std::swap(pieces, nextPieces);
        count = kept;
        // Cutting only saves the renderer work: a shape that the covers would cut into many pieces is drawn whole.
        if (count > MostPieces) return emitWhole();
    }
    for (size_t index = 0; index < count; ++index) {
        const std::vector<Corner>& piece = pieces[index];
        clipCorners.clear();
        for (const Corner& corner : piece) clipCorners.push_back(corner.position);
        const bool large = AreaInPixels(clipCorners, targetSize) >= LeastUnblendedArea;
        const std::span<TriangleStream::Vertex> out = stream.AddPolygon(texture, shift, Count(piece), opaque && large);
        for (size_t i = 0; i < piece.size(); ++i) out[i] = {piece[i].position, piece[i].uv, colors[0]};
    }
}

}  // namespace brambleton
