#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/system/math/math.h"

namespace brambleton {

/// The coverage of one character, cropped to its ink. A blank character has no pixels.
struct GlyphPicture {
    IVec2 size;
    Vec2 topLeft;                   ///< From the pen on the baseline, in pixels, y up.
    std::vector<uint8_t> coverage;  ///< Top row first.
};

/// The game's one typeface: the faces that `text/fonts.xml` lists for the current language, each character from the
/// first that has it. It follows the language by itself. Needs no GL.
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

    /// Whether the character sits on the one before it, as a Thai vowel or tone mark or a combining accent does.
    static bool IsMark(char32_t character);

    /// Stands for `base` with `mark` on it: a character of its own, beyond Unicode, that is measured and drawn as the
    /// face shapes the two together. `base` may be such a character already.
    char32_t Cluster(char32_t base, char32_t mark);

    /// Whether a face of that language has the character, rather than the box that stands in for it.
    bool Draws(char32_t character, std::string_view language);

    /// Counts the changes of faces: a character drawn before another may look different now.
    int Generation() const { return generation; }

    /// The faces opened so far. A face opens the first time a character is looked for in it, and stays open for the
    /// run.
    size_t OpenFaceCount() const;

    /// Of those, the faces that have drawn a character: each opens its tables a second time, for drawing at any size,
    /// the first time one of its characters is drawn, and keeps them for the run too.
    size_t DrawingFaceCount() const;

private:
    class Face;
    struct Character {
        Face* face = nullptr;
        char32_t shown = 0;
        float advance = 0;
    };

    Font();
    void FollowLanguage();
    const std::vector<Face*>& FacesOf(std::string_view language);
    const Character& Look(char32_t character);
    std::u32string TextOf(char32_t character) const;

    /// By file and index in the file; null where the file is missing.
    std::map<std::string, std::unique_ptr<Face>, std::less<>> faces;
    /// The faces by language; the empty name stands for every language that has no list of its own.
    std::map<std::string, std::vector<std::string>, std::less<>> faceNames;
    std::map<std::string, std::vector<Face*>, std::less<>> opened;

    std::string language;
    int generation = 0;
    const std::vector<Face*>* current = nullptr;
    std::unordered_map<char32_t, Character> characters;
    std::unordered_map<uint64_t, float> kerning;
    std::vector<std::u32string> clusters;  ///< By character from `FirstCluster` on.
    std::map<std::u32string, char32_t> clusterCharacters;
};

}  // namespace brambleton
