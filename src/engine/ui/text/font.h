#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/system/math.h"

namespace brambleton {

/// The coverage of one character, cropped to its ink. A blank character has no pixels.
struct GlyphPicture {
    IVec2 size;
    Vec2 topLeft;                   ///< From the pen on the baseline, in pixels, y up.
    std::vector<uint8_t> coverage;  ///< Top row first.
};

/// The game's one typeface: the faces of `text/fonts.xml`, each character from the first that has it. Needs no GL.
class Font {
public:
    /// In ems. The baseline lies so that capitals are in the middle of their line.
    static constexpr float LineHeight = 1.2f;
    static constexpr float BaselineDepth = 0.95f;

    static Font& Get();
    ~Font();

    /// In ems, the same at every size, so that text does not shift as a camera zooms.
    float Advance(char32_t character);
    float Kerning(char32_t left, char32_t right);

    /// With `outlinePixels` above 0, a band along the character's edge that reaches so far to either side.
    GlyphPicture Rasterize(char32_t character, int emPixels, int outlinePixels);

private:
    class Face;
    struct Character {
        Face* face = nullptr;
        char32_t shown = 0;
        float advance = 0;
    };

    Font();
    const Character& Look(char32_t character);

    std::vector<std::unique_ptr<Face>> faces;
    std::unordered_map<char32_t, Character> characters;
    std::unordered_map<uint64_t, float> kerning;
};

}  // namespace brambleton
