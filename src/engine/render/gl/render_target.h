#pragma once

#include <memory>

#include "engine/render/images/picture.h"
#include "engine/render/images/texture.h"

namespace brambleton {

/// Somewhere to draw: the window, or a texture.
class RenderTarget {
public:
    enum class Kind { Window, Offscreen };

    RenderTarget(IVec2 size, Kind kind);
    ~RenderTarget();

    IVec2 Size() const { return size; }
    void Bind() const;

    /// Binds it first.
    void Clear(Color color) const;
    Picture Read() const;

    /// The texture of an off-screen target. Unlike other textures it has its bottom row first.
    const Texture& Content() const { return *texture; }

private:
    IVec2 size;
    std::unique_ptr<Texture> texture;
    unsigned framebuffer = 0;
};

}  // namespace brambleton
