// SDL_image brings the readers of TIFF, WebP, JPEG and more. The program does not link it: it opens at the first
// picture read or written, and the title's first art is rasterised only once the graphics driver is loaded, whose
// symbol lookups would otherwise walk it and all it brings.
#include "engine/render/images/image_library.h"

#include <SDL_image.h>

#include "engine/system/os/lazy_library.h"

namespace {
constexpr const char* Library = "libSDL2_image-2.0.so.0";
}

void brambleton::ImageLibrary::Open() {
    LazyLibrary::Open(Library);
}

#define FORWARD(Result, name, parameters, arguments) FORWARD_TO_LIBRARY(Library, Result, name, parameters, arguments)

FORWARD(SDL_Surface*, IMG_LoadSVG_RW, (SDL_RWops * source), (source))
FORWARD(SDL_Surface*, IMG_LoadPNG_RW, (SDL_RWops * source), (source))
FORWARD(SDL_Surface*, IMG_LoadJPG_RW, (SDL_RWops * source), (source))
FORWARD(int, IMG_SavePNG_RW, (SDL_Surface * surface, SDL_RWops* target, int freeTarget), (surface, target, freeTarget))
FORWARD(int, IMG_SaveJPG_RW, (SDL_Surface * surface, SDL_RWops* target, int freeTarget, int quality),
        (surface, target, freeTarget, quality))
