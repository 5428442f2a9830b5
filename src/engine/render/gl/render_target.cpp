/*
 * Lets the window and a texture be drawn to, cleared and read alike. A window target keeps
 * framebuffer 0, which is GL's default one. Colours are multiplied by alpha when clearing and
 * divided by it again when reading.
 */
#include "engine/render/gl/render_target.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include "engine/render/gl/gl_context.h"

namespace brambleton {
namespace {

void Unpremultiply(Picture::Pixel& pixel) {
    if (pixel.a == 0 || pixel.a == 255) return;
    // A channel of 100 at alpha 128 becomes 199. Added light can push a channel above its alpha,
    // hence the cap: 200 at alpha 100 would give 510.
    for (uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) *channel = std::min(255, *channel * 255 / pixel.a);
}

}  // namespace

RenderTarget::RenderTarget(IVec2 size, Kind kind) : size(size) {
    GlContext::Require();
    if (kind == Kind::Window) return;
    texture = std::make_unique<Texture>(size);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->GlName(), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // The destructor does not run when a constructor throws.
        glDeleteFramebuffers(1, &framebuffer);
        throw std::runtime_error(fmt::format("A picture of {} x {} pixels cannot be drawn.", size.x, size.y));
    }
}

RenderTarget::~RenderTarget() {
    glDeleteFramebuffers(1, &framebuffer);
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
}

void RenderTarget::Clear(Color color) const {
    Bind();
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

Picture RenderTarget::Read() const {
    Bind();
    Picture picture(size);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.Pixels().data());
    // GL reads the bottom row first. Swapping half the rows turns the picture over; an odd middle
    // row stays.
    for (int row = 0; row < size.y / 2; ++row) {
        std::swap_ranges(&picture.At(0, row), &picture.At(0, row + 1), &picture.At(0, size.y - 1 - row));
    }
    for (Picture::Pixel& pixel : picture.Pixels()) Unpremultiply(pixel);
    return picture;
}

}  // namespace brambleton
