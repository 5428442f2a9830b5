#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/color_shift.h"
#include "engine/render/images/picture.h"
#include "engine/render/images/texture.h"
#include "engine/system/math/color.h"

namespace brambleton {

class Camera;
class Image;
class OpaqueMap;
class TriangleStream;
struct ImagePatch;
struct Material;

/// Takes shapes in painter's order and draws them in few calls: only a change of texture or colour shift starts a new
/// one. Positions are local to the current transform, and colours have straight alpha.
class Batch {
public:
    struct Vertex {
        Vec3 position;
        Vec2 uv;
        Color color = Color::White;
    };

    /// How the parts between an image's borders fill their space.
    enum class Fill { Stretch, Tile };

    /// Draws into the current target, which is `targetSize` pixels large.
    Batch(const Mat4& worldToClip, IVec2 targetSize, const Camera* camera = nullptr);
    ~Batch();

    /// Sets a transform, with no clip, material or shift, and normal blending.
    void Reset(const Mat4& localToWorld);

    void SetTransform(const Mat4& localToWorld) { transform = localToWorld; }
    const Mat4& Transform() const { return transform; }

    /// An upright rectangle in the world, outside which nothing is drawn.
    void SetClip(const std::optional<Rect>& worldRect) { clip = worldRect; }
    void SetMaterial(const Material* newMaterial) { material = newMaterial; }
    void SetAdditive(bool on) { additive = on; }
    void SetShift(const ColorShift& newShift) { shift = newShift; }

    /// Whether what is drawn from here on may later be seen larger through a camera that zooms, so that its art is
    /// worth making with room to spare. What a screen canvas shows keeps its size whatever its camera does.
    void SetZoomable(bool on) { zoomable = on; }
    bool Zoomable() const { return zoomable; }

    /// How many pixels of the target one local unit covers, along the axis that is stretched most.
    float PixelsPerUnit() const;

    /// Stretches the image over `rect`. An empty image draws nothing.
    void DrawImage(const Image& image, const Rect& rect, Color color = Color::White);

    /// Keeps the image's borders at their size. One unit of the image is `imageScale` local units.
    void DrawSliced(const Image& image, const Rect& rect, Color color, Fill fill = Fill::Stretch, float imageScale = 1);

    /// Where the image lies, sharp enough to be drawn `drawnSize` local units large. Good for this frame only.
    TextureRegion Resolve(const Image& image, Vec2 drawnSize);

    /// Plain white, for shapes without art. Good for this frame only.
    TextureRegion Blank();

    /// `opaque` as for `DrawPolygon`.
    void DrawRect(const TextureRegion& region, const Rect& rect, Color color = Color::White, bool opaque = false);
    void DrawPatches(const TextureRegion& region, std::span<const ImagePatch> patches, Color color, Vec2 offset = {});
    void DrawSegment(Vec3 from, Vec3 to, float width, Color color);

    /// A fan around the first corner, wound either way. `opaque` says that the texture is opaque wherever the corners
    /// sample it; then, if the colours are too and the polygon is large, it is drawn without blending.
    void DrawPolygon(const Texture& texture, std::span<const Vertex> corners, bool opaque = false);

    /// Draws what has been gathered. Needed only before overwriting or destroying a texture that is in use.
    void Flush();

    /// Whether shapes inside these bounds, in local units, could be large enough on the target to cover anything.
    bool CouldCover(const Rect& localBounds) const;
    /// Until the end, shapes are not drawn but looked at: those that are opaque are kept as places that they cover.
    void BeginFindingCovers();
    /// Adds the rectangles of the target, in normalised device coordinates, that what was looked at covers wholly.
    void EndFindingCovers(std::vector<Rect>& covers);
    /// Nothing is drawn inside these, which are covered by what is drawn later.
    void SetCovers(std::span<const Rect> newCovers) { covers = newCovers; }

private:
    struct Corner {
        Vec4 position;  ///< In clip space.
        Vec2 uv;
    };

    void Emit(const Texture& texture, bool opaque);
    void KeepCover();
    void DrawPatches(const TextureRegion& region, std::span<const ImagePatch> patches, Color color,
                     const OpaqueMap* opaque);
    Vec2 PixelsPerAxis() const;
    /// Along each of the image's axes.
    Vec2 PixelsPerImageUnit(const Image& image, Vec2 drawnSize) const;
    std::optional<Rect> EffectiveClip() const;

    TriangleStream& stream;
    Mat4 worldToClip;
    IVec2 targetSize;
    const Camera* camera;

    Mat4 transform{1};
    std::optional<Rect> clip;
    const Material* material = nullptr;
    ColorShift shift;
    bool additive = false;
    bool zoomable = true;

    std::vector<Vertex> polygon;
    std::vector<Vertex> clipped;
    std::vector<Vec4> clipCorners;
    std::vector<Picture::Pixel> colors;

    bool findingCovers = false;
    std::vector<Rect> found;
    std::span<const Rect> covers;
    std::vector<std::vector<Corner>> pieces;
    std::vector<std::vector<Corner>> nextPieces;
    std::vector<Corner> scratch;
    std::vector<Corner> middle;
};

}  // namespace brambleton
