#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/color_shift.h"
#include "engine/render/texture.h"
#include "engine/system/color.h"

namespace brambleton {

class Camera;
class Image;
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

    void DrawRect(const TextureRegion& region, const Rect& rect, Color color = Color::White);
    void DrawPatches(const TextureRegion& region, std::span<const ImagePatch> patches, Color color, Vec2 offset = {});
    void DrawSegment(Vec3 from, Vec3 to, float width, Color color);

    /// A fan around the first corner, wound either way.
    void DrawPolygon(const Texture& texture, std::span<const Vertex> corners);

    /// Draws what has been gathered. Needed only before overwriting or destroying a texture that is in use.
    void Flush();

private:
    Vec2 PixelsPerAxis() const;
    float PixelsPerImageUnit(const Image& image, Vec2 drawnSize) const;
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

    std::vector<Vertex> polygon;
    std::vector<Vertex> clipped;
};

}  // namespace brambleton
