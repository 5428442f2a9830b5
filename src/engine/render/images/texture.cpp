/*
 * Wraps a GL texture whose size and level count are fixed when it is made. `Write` uploads pixels,
 * while `CopyFrom` and `Read` go through `ReadLevels`, which hangs the source on a temporary
 * framebuffer. Making, writing and copying into a texture leave it bound to the active unit, so
 * callers must not count on the earlier binding.
 */
#include "engine/render/images/texture.h"

#include <GLES3/gl3.h>

#include "engine/render/gl/gl_context.h"

namespace brambleton {

Texture::Texture(IVec2 size, Format format, int levels, bool sampledAsLevels)
    : size(size), format(format), levelCount(levels) {
    GlContext::Require();
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexStorage2D(GL_TEXTURE_2D, levels, format == Format::Rgba ? GL_RGBA8 : GL_R8, size.x, size.y);

    // In software, one level is sampled instead of blending two, which saves half the texel reads.
    const GLint betweenLevels = GlContext::IsSoftware() ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels > 1 || sampledAsLevels ? betweenLevels : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (format == Format::Coverage) {
        // The single channel is read as all four, so a coverage of 0.5 samples as (0.5, 0.5, 0.5,
        // 0.5).
        for (GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
        }
    }
}

Texture::~Texture() {
    glDeleteTextures(1, &name);
}

void Texture::Write(IVec2 topLeft, IVec2 extent, const void* pixels, int level, int rowLength) {
    glBindTexture(GL_TEXTURE_2D, name);
    // Needed when `pixels` points into a wider picture, whose rows are `rowLength` pixels apart.
    // The setting holds for all uploads, so it is put back to 0 below.
    if (rowLength != 0) glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glTexSubImage2D(GL_TEXTURE_2D, level, topLeft.x, topLeft.y, extent.x, extent.y,
                    format == Format::Rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, pixels);
    if (rowLength != 0) glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void Texture::CopyFrom(const Texture& source, int levels) {
    CopyFrom(source, {0, 0}, {0, 0}, glm::min(size, source.size), levels);
}

namespace {

/// Attaches each of the levels from `first` to before `end` of `texture` in turn as what is read from, for `read`,
/// and restores the reading before.
template <typename Read>
void ReadLevels(unsigned texture, int first, int end, Read read) {
    // Only the framebuffer for reading is swapped, so drawing keeps its target.
    GLint readFramebuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    for (int level = first; level < end; ++level) {
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
        read(level);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
    glDeleteFramebuffers(1, &framebuffer);
}

}  // namespace

void Texture::CopyFrom(const Texture& source, IVec2 from, IVec2 to, IVec2 extent, int levels) {
    // `glCopyTexSubImage2D` writes to the bound texture. `ReadLevels` changes no texture binding,
    // so this one holds for all levels.
    glBindTexture(GL_TEXTURE_2D, name);
    ReadLevels(source.name, 0, levels, [&](int level) {
        // Small extents reach 0 in deep levels, as 5 >> 3 does, and are held at one pixel. Offsets
        // are halved rounding down, so they line up in every level only if divisible by 2 to the
        // power of `levels` - 1.
        const IVec2 levelExtent = glm::max(extent >> level, 1);
        glCopyTexSubImage2D(GL_TEXTURE_2D, level, to.x >> level, to.y >> level, from.x >> level, from.y >> level,
                            levelExtent.x, levelExtent.y);
    });
}

void Texture::Read(IVec2 topLeft, IVec2 extent, void* pixels, int level) const {
    // `pixels` needs four bytes for each pixel, whatever the format.
    ReadLevels(name, level, level + 1,
               [&](int) { glReadPixels(topLeft.x, topLeft.y, extent.x, extent.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels); });
}

TextureRegion Texture::Region(IVec2 topLeft, IVec2 extent) const {
    // Rows are stored from the top, so the lower edge has the larger coordinate. In a 100 x 100
    // texture, (10, 20) with extent (30, 40) gives (0.1, 0.6) to (0.4, 0.2), with y running
    // downwards.
    const Vec2 lowerLeft(topLeft.x, topLeft.y + extent.y);
    const Vec2 upperRight(topLeft.x + extent.x, topLeft.y);
    return {this, {lowerLeft / Vec2(size), upperRight / Vec2(size)}};
}

}  // namespace brambleton
