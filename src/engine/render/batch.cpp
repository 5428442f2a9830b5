#include "engine/render/batch.h"

#include "engine/render/art/art_cache.h"
#include "engine/render/gl/triangle_stream.h"
#include "engine/render/image.h"
#include "engine/render/image_patch.h"
#include "engine/render/material.h"

namespace brambleton {
namespace {

using Polygon = std::vector<Batch::Vertex>;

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

float Batch::PixelsPerImageUnit(const Image& image, Vec2 drawnSize) const {
    const Vec2 density = PixelsPerAxis() * glm::abs(drawnSize) / image.Size();
    return std::max(density.x, density.y);
}

TextureRegion Batch::Resolve(const Image& image, Vec2 drawnSize) {
    if (!image) return Blank();
    return ArtCache::Instance().Find(image, PixelsPerImageUnit(image, drawnSize), *this).region;
}

TextureRegion Batch::Blank() {
    return ArtCache::Instance().Find(Image::White(), 0, *this).region.Part({Vec2(0.5f), Vec2(0.5f)});
}

void Batch::DrawImage(const Image& image, const Rect& rect, Color color) {
    if (!image) return;
    const ArtCache::Art& art = ArtCache::Instance().Find(image, PixelsPerImageUnit(image, rect.Size()), *this);
    for (const Rect& part : art.paintedParts) {
        const Rect place{glm::mix(rect.min, rect.max, part.min), glm::mix(rect.min, rect.max, part.max)};
        DrawRect(art.region.Part(part), place, color);
    }
}

void Batch::DrawSliced(const Image& image, const Rect& rect, Color color, Fill fill, float imageScale) {
    if (!image || rect.Width() <= 0 || rect.Height() <= 0 || imageScale <= 0) return;
    const Image::Borders borders = image.SliceBorders();
    if (fill == Fill::Stretch && borders == Image::Borders()) return DrawImage(image, rect, color);

    const ImageFrame frame = ImageFrame::Of(image, imageScale);
    std::vector<ImagePatch> patches;
    CoverWithPatches(rect, frame, fill == Fill::Tile, patches);
    DrawPatches(Resolve(image, frame.size), patches, color);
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

void Batch::DrawRect(const TextureRegion& region, const Rect& rect, Color color) {
    const Rect& uv = region.uv;
    const Vertex corners[] = {{{rect.min.x, rect.min.y, 0}, {uv.min.x, uv.min.y}, color},
                              {{rect.max.x, rect.min.y, 0}, {uv.max.x, uv.min.y}, color},
                              {{rect.max.x, rect.max.y, 0}, {uv.max.x, uv.max.y}, color},
                              {{rect.min.x, rect.max.y, 0}, {uv.min.x, uv.max.y}, color}};
    DrawPolygon(*region.texture, corners);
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

void Batch::DrawPolygon(const Texture& texture, std::span<const Vertex> corners) {
    polygon.assign(corners.begin(), corners.end());
    for (Vertex& corner : polygon) corner.position = transform * Vec4(corner.position, 1);
    if (const auto rect = EffectiveClip()) Clip(polygon, clipped, *rect);
    if (polygon.size() < 3) return;

    std::ranges::transform(polygon, stream.AddPolygon(texture, shift, Count(polygon)).begin(), [&](const Vertex& v) {
        const Color color = material ? v.color * material->ColorAt(v.position.y) : v.color;
        const float alpha = Clamp01(color.a);
        const Color blended{color.r * alpha, color.g * alpha, color.b * alpha, additive ? 0 : alpha};
        return TriangleStream::Vertex{worldToClip * Vec4(v.position, 1), v.uv, Picture::Pixel::From(blended)};
    });
}

}  // namespace brambleton
