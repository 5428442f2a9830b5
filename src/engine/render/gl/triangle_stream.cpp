#include "engine/render/gl/triangle_stream.h"

#include <GLES3/gl3.h>

#include "engine/render/images/texture.h"

namespace brambleton {
namespace {

/// No power of two, as no side of art is.
constexpr int SpeckSide = 24;

TriangleStream* made = nullptr;

}  // namespace

TriangleStream& TriangleStream::Instance() {
    static TriangleStream stream;
    return stream;
}

void TriangleStream::LetGoOfRoom() {
    if (!made || !made->vertices.empty()) return;
    made->vertices.shrink_to_fit();
    made->indices.shrink_to_fit();
}

TriangleStream::TriangleStream() {
    made = this;
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);

    auto attribute = [](GLuint index, GLint count, GLenum type, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
    };
    attribute(0, 4, GL_FLOAT, offsetof(Vertex, position));
    attribute(1, 2, GL_FLOAT, offsetof(Vertex, uv));
    attribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
}

std::span<TriangleStream::Vertex> TriangleStream::AddPolygon(const Texture& texture, const ColorShift& newShift,
                                                             int corners, bool newOpaque) {
    if (texture.GlName() != textureName || newShift != shift || newOpaque != opaque) {
        Flush();
        textureName = texture.GlName();
        shift = newShift;
        opaque = newOpaque;
    }
    const uint32_t first = vertices.size();
    for (int corner = 2; corner < corners; ++corner) {
        indices.insert(indices.end(), {first, first + corner - 1, first + corner});
    }
    vertices.resize(first + corners);
    return std::span(vertices).subspan(first);
}

void TriangleStream::Flush() {
    if (indices.empty()) return;
    if (shift == ColorShift()) {
        plainShader.Use();
    } else {
        shiftShader.Use();
        glUniform4f(shiftShader.Uniform("shift"), shift.hue, shift.saturation, shift.value, shift.contrast);
        glUniform1f(shiftShader.Uniform("ownHue"), shift.colorize ? 0 : 1);
    }
    Submit();
}

void TriangleStream::DrawThroughLens(const Texture& content, float fisheye, float saturation, float opacity) {
    Flush();
    constexpr Vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const auto color = Picture::Pixel::From({opacity, opacity, opacity, opacity});
    std::ranges::transform(corners, AddPolygon(content, {}, 4).begin(), [&](Vec2 corner) {
        return Vertex{Vec4(corner * 2.0f - 1.0f, 0, 1), corner, color};
    });
    lensShader.Use();
    glUniform1f(lensShader.Uniform("fisheye"), fisheye);
    glUniform1f(lensShader.Uniform("saturation"), saturation);
    Submit();
}

void TriangleStream::WarmUp(Kinds kinds) {
    // Each speck's texture is of the kind of those it stands for: art, mip-mapped; pages of letters, whose sides are
    // powers of two; and pictures of the screen, whose sides are not. Art is drawn without blending too.
    constexpr int PowerOfTwo = 16, Other = SpeckSide;
    auto drawSpeck = [&](const Texture& texture, const ColorShift& speckShift, bool speckOpaque = false) {
        const std::span<Vertex> corners = AddPolygon(texture, speckShift, 3, speckOpaque);
        corners[0].position = {0, 0, 0, 1};
        corners[1].position = {0.1f, 0, 0, 1};
        corners[2].position = {0, 0.1f, 0, 1};
        Flush();
    };
    const ColorShift shift = kinds == Kinds::Plain ? ColorShift() : ColorShift{.hue = 0.5f};
    drawSpeck(Texture(IVec2(Other), Texture::Format::Rgba, 2), shift);
    if (kinds == Kinds::Plain) {
        drawSpeck(Texture(IVec2(PowerOfTwo), Texture::Format::Coverage), {});
    } else {
        for (const ColorShift& opaqueShift : {ColorShift(), shift}) {
            drawSpeck(Texture(IVec2(Other), Texture::Format::Rgba, 2), opaqueShift, true);
        }
        DrawThroughLens(Texture(IVec2(Other)), 0, 1, 0);
    }
    // Until told that no program is coming, the compiler keeps what it needs for any, the built-in functions among
    // them: 6 MB on a software driver, for as long as the game runs. A program built after this brings them back.
    glReleaseShaderCompiler();
}

void TriangleStream::LetGoOfDeletedTextures() {
    Flush();
    // Of the kind of art, whose shader is ready. All three corners at one point, so the driver takes up the texture
    // and then has nothing to fill.
    const Texture speck(IVec2(SpeckSide), Texture::Format::Rgba, 2);
    std::ranges::fill(AddPolygon(speck, {}, 3), Vertex{});
    plainShader.Use();
    Submit();
}

void TriangleStream::Submit() {
    glBindTexture(GL_TEXTURE_2D, textureName);
    glBufferData(GL_ARRAY_BUFFER, std::span(vertices).size_bytes(), vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STREAM_DRAW);
    if (opaque) glDisable(GL_BLEND);
    glDrawElements(GL_TRIANGLES, Count(indices), GL_UNSIGNED_INT, nullptr);
    if (opaque) glEnable(GL_BLEND);
    statistics.drawCalls += 1;
    statistics.triangles += Count(indices) / 3;
    if (opaque) statistics.unblendedTriangles += Count(indices) / 3;
    vertices.clear();
    indices.clear();
}

}  // namespace brambleton
