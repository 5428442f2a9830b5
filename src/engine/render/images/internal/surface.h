#pragma once

#include <SDL_surface.h>

#include <memory>

#include "engine/render/images/picture.h"

/// Private to the drawing folder.
namespace brambleton {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// No surface gives the empty picture.
Picture ToPicture(Surface surface);

}  // namespace brambleton
