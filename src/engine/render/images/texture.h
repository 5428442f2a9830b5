#pragma once

#include "engine/system/math/geometry.h"

namespace brambleton {

class Texture;

/// A part of a texture. `uv.min` belongs to its lower left corner and `uv.max` to its upper right.
struct TextureRegion {
    const Texture* texture = nullptr;
    Rect uv;

    /// `fraction` runs from 0 at the lower left to 1 at the upper right.
    Vec2 At(Vec2 fraction) const { return uv.min + uv.Size() * fraction; }
    TextureRegion Part(const Rect& fractions) const { return {texture, {At(fractions.min), At(fractions.max)}}; }
};

/// Pixels on the graphics card, the top row first. Making one needs GL, so do it only while drawing.
class Texture {
public:
    enum class Format {
        Rgba,      ///< Four bytes a pixel, premultiplied.
        Coverage,  ///< One byte a pixel, drawn as white of that opacity.
    };

    /// The content is undefined until written. Each level after the first is half the size of the one before.
    /// `sampledAsLevels` samples a texture of one level as a mip-mapped one: it gives its one level wherever the driver
    /// would pick the first, and draws with the shaders that such textures draw with.
    explicit Texture(IVec2 size, Format format = Format::Rgba, int levels = 1, bool sampledAsLevels = false);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Copies what lies in both textures, at the same pixels, level by level, without a round trip through memory. The
    /// two must have the same format and at least `levels` levels.
    void CopyFrom(const Texture& source, int levels = 1);

    /// Copies the rectangle of `extent` pixels at `from` in `source` to `to` in this one, and the same rectangle,
    /// halved, at each further level. Corners and extent must halve evenly that far.
    void CopyFrom(const Texture& source, IVec2 from, IVec2 to, IVec2 extent, int levels);

    /// `pixels` holds rows of `rowLength` pixels, or tightly packed ones if it is 0. Call `Batch::Flush` first to
    /// overwrite a part that was drawn this frame.
    void Write(IVec2 topLeft, IVec2 extent, const void* pixels, int level = 0, int rowLength = 0);

    /// Reads what `Write` would have written there back into `pixels`, for an Rgba texture. Call `Batch::Flush` first
    /// if the part was written this frame.
    void Read(IVec2 topLeft, IVec2 extent, void* pixels, int level = 0) const;

    IVec2 Size() const { return size; }
    int Levels() const { return levelCount; }
    TextureRegion Region(IVec2 topLeft, IVec2 extent) const;
    unsigned GlName() const { return name; }

private:
    IVec2 size;
    Format format;
    int levelCount;
    unsigned name = 0;
};

}  // namespace brambleton
