// SDL_ttf brings FreeType, HarfBuzz and GLib. The program does not link it: the typeface opens it once the graphics
// driver is loaded, whose symbol lookups would otherwise walk it and all it brings.
#include <SDL_ttf.h>

#include "engine/system/os/lazy_library.h"

namespace {
constexpr const char* Library = "libSDL2_ttf-2.0.so.0";
}

#define FORWARD(Result, name, parameters, arguments) FORWARD_TO_LIBRARY(Library, Result, name, parameters, arguments)

FORWARD(int, TTF_Init, (), ())
FORWARD(void, TTF_Quit, (), ())
FORWARD(TTF_Font*, TTF_OpenFontIndex, (const char* file, int size, long index), (file, size, index))
FORWARD(void, TTF_CloseFont, (TTF_Font * font), (font))
FORWARD(void, TTF_SetFontHinting, (TTF_Font * font, int hinting), (font, hinting))
FORWARD(void, TTF_SetFontOutline, (TTF_Font * font, int outline), (font, outline))
FORWARD(int, TTF_SetFontSize, (TTF_Font * font, int size), (font, size))
FORWARD(int, TTF_FontAscent, (const TTF_Font* font), (font))
FORWARD(int, TTF_GlyphIsProvided32, (TTF_Font * font, Uint32 character), (font, character))
FORWARD(int, TTF_GlyphMetrics32,
        (TTF_Font * font, Uint32 character, int* minX, int* maxX, int* minY, int* maxY, int* advance),
        (font, character, minX, maxX, minY, maxY, advance))
FORWARD(int, TTF_SizeUTF8, (TTF_Font * font, const char* text, int* width, int* height), (font, text, width, height))
FORWARD(SDL_Surface*, TTF_RenderUTF8_Shaded, (TTF_Font * font, const char* text, SDL_Color ink, SDL_Color paper),
        (font, text, ink, paper))
FORWARD(SDL_Surface*, TTF_RenderGlyph32_Shaded, (TTF_Font * font, Uint32 character, SDL_Color ink, SDL_Color paper),
        (font, character, ink, paper))
