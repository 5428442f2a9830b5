#pragma once

#include <span>
#include <vector>

#include "engine/render/color_shift.h"
#include "engine/render/gl/shader.h"
#include "engine/render/images/picture.h"
#include "engine/render/renderer.h"

namespace brambleton {

class Texture;

/// The one path by which triangles reach GL. It gathers them for as long as texture and shader stay the same.
class TriangleStream {
public:
    struct Vertex {
        Vec4 position;  ///< In clip space.
        Vec2 uv;
        Picture::Pixel color;  ///< Premultiplied, so zero alpha adds light.
    };

    static TriangleStream& Instance();

    /// Room for the corners of a convex polygon, to be filled in at once. An opaque one covers what lies beneath it
    /// wholly, so it is drawn without blending.
    std::span<Vertex> AddPolygon(const Texture& texture, const ColorShift& shift, int corners, bool opaque = false);
    void Flush();

    /// Covers the target with what another one holds.
    void DrawThroughLens(const Texture& content, float fisheye, float saturation, float opacity);

    enum class Kinds {
        Plain,   ///< What art and text sample: art, in an atlas or a texture of its own, and a page of letters.
        Others,  ///< Colour shifts and the lens.
    };

    /// Drivers finish a shader only when it first draws with a kind of texture, which would stall a frame in play. This
    /// draws an invisible speck into the current target with each of those kinds that the game uses, then lets the
    /// shader compiler give back what it holds.
    void WarmUp(Kinds kinds);

    /// Gives back the room that the largest batch so far left in the lists, where nothing is being gathered. Does
    /// nothing before the stream is first used, so it needs no GL.
    static void LetGoOfRoom();

    /// A software driver keeps the memory of a deleted texture that the last draw sampled until a draw samples another.
    /// This draws nothing, with a texture of its own, so that what was deleted before it is given back at once.
    void LetGoOfDeletedTextures();

    Renderer::Statistics statistics;

private:
    TriangleStream();

    void Submit();

    Shader plainShader{"sprite"};
    Shader shiftShader{"shifted_sprite"};
    Shader lensShader{"lens"};

    unsigned textureName = 0;
    ColorShift shift;
    bool opaque = false;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

}  // namespace brambleton
