#include "engine/ui/text/font.h"

#include <SDL_ttf.h>

#include <filesystem>

#include "engine/assets/content_node.h"
#include "engine/assets/localization.h"
#include "engine/system/log.h"
#include "engine/system/text/strings.h"
#include "engine/system/text/utf8.h"

namespace brambleton {
namespace {

/// Measures come in whole pixels, so they are taken at a size at which that does not matter.
constexpr int MeasuringEm = 1024;

/// Stands in for a character that no face has.
constexpr char32_t Replacement = 0xFFFD;

/// The characters that stand for a base and its marks begin past the last one of Unicode.
constexpr char32_t FirstCluster = 0x110000;

struct CharacterRange {
    char32_t first, last;
};

/// Marks that the faces place by shaping, over or under the character before them.
constexpr CharacterRange Marks[] = {
    {0x0300, 0x036F},  // combining accents, as a decomposed Vietnamese text has them
    {0x0E31, 0x0E31},  // Thai: mai han-akat
    {0x0E33, 0x0E3A},  // Thai: sara am, whose ring goes under a tone mark, and the vowels above and below
    {0x0E47, 0x0E4E},  // Thai: tone marks and the like
    {0x20D0, 0x20FF},  // combining marks for symbols
};

using FontHandle = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

FontHandle Open(const std::string& file, int index) {
    FontHandle font(TTF_OpenFontIndex(file.c_str(), MeasuringEm, index), TTF_CloseFont);
    if (font) TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
    return font;
}

/// `pen` is where the pen stood in the surface, counted from its upper left.
GlyphPicture CropToInk(const SDL_Surface& surface, IVec2 pen) {
    auto coverageAt = [&](int x, int y) { return static_cast<const uint8_t*>(surface.pixels)[y * surface.pitch + x]; };
    IVec2 first(surface.w, surface.h), last(-1);
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) {
            if (coverageAt(x, y) == 0) continue;
            first = {std::min(first.x, x), std::min(first.y, y)};
            last = {std::max(last.x, x), y};
        }
    }
    if (last.x < 0) return {};
    GlyphPicture picture{last - first + 1, Vec2(first.x - pen.x, pen.y - first.y)};
    for (int y = first.y; y <= last.y; ++y) {
        for (int x = first.x; x <= last.x; ++x) picture.coverage.push_back(coverageAt(x, y));
    }
    return picture;
}

}  // namespace

/// One face of a font file. It opens only when a character is first looked for in it, since a face holds its tables
/// in memory and most text never reaches past the first faces of its language.
class Font::Face {
public:
    Face(std::string file, int index) : file(std::move(file)), index(index) {}

    bool IsInstalled() const { return std::filesystem::is_regular_file(file); }
    bool IsOpen() const { return measuring != nullptr; }
    bool IsDrawing() const { return drawing != nullptr; }
    bool Has(char32_t character) const {
        TTF_Font* font = Measuring();
        return font && TTF_GlyphIsProvided32(font, character);
    }
    bool HasAll(const std::u32string& text) const {
        return std::ranges::all_of(text, [&](char32_t character) { return Has(character); });
    }

    /// Of the shaped text in ems. The bars around it keep ink that overhangs its ends from counting.
    float AdvanceOf(const std::u32string& text) const {
        return static_cast<float>(PixelWidth(U"|" + text + U"|") - PixelWidth(U"||")) / MeasuringEm;
    }

    /// A base with its marks is shaped as a whole, so that the marks sit where the face puts them.
    GlyphPicture Rasterize(const std::u32string& text, int em, int outline) {
        if (!drawing) drawing = OpenOrWarn();
        TTF_Font* font = drawing.get();
        if (!font) return {};
        TTF_SetFontOutline(font, outline);
        TTF_SetFontSize(font, em);
        // A shaded glyph has one byte a pixel, and that byte is its coverage.
        constexpr SDL_Color ink{255, 255, 255, 255}, paper{0, 0, 0, 255};
        const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
            text.size() == 1 ? TTF_RenderGlyph32_Shaded(font, text.front(), ink, paper)
                             : TTF_RenderUTF8_Shaded(font, Utf8::Encode(text).c_str(), ink, paper),
            SDL_FreeSurface);
        if (!surface) return {};
        // A shaped text stands on the baseline at the ascent; a lone glyph as high as it reaches.
        int left = 0, top = 0;
        TTF_GlyphMetrics32(font, text.front(), &left, nullptr, nullptr, &top, nullptr);
        if (text.size() > 1) top = 0;
        return CropToInk(*surface, {std::max(0, -left), std::max(TTF_FontAscent(font), top)});
    }

private:
    TTF_Font* Measuring() const {
        if (!triedMeasuring) measuring = OpenOrWarn();
        triedMeasuring = true;
        return measuring.get();
    }

    FontHandle OpenOrWarn() const {
        FontHandle font = Open(file, index);
        if (!font) Log::Warning("The font {} does not open: {}", file, TTF_GetError());
        return font;
    }

    int PixelWidth(const std::u32string& text) const {
        int width = 0;
        if (TTF_Font* font = Measuring()) TTF_SizeUTF8(font, Utf8::Encode(text).c_str(), &width, nullptr);
        return width;
    }

    std::string file;
    int index;
    mutable FontHandle measuring{nullptr, TTF_CloseFont};
    mutable bool triedMeasuring = false;
    FontHandle drawing{nullptr, TTF_CloseFont};
};

Font& Font::Get() {
    static Font font;
    return font;
}

Font::Font() {
    const ContentNode list = ContentNode::Load("text/fonts.xml");
    if (TTF_Init() != 0) list.Fail(TTF_GetError());
    // A collection of faces in one file names the one it means by its index there.
    auto read = [&](const ContentNode& group, const std::string& name) {
        std::vector<std::string>& names = faceNames[name];
        for (const ContentNode& entry : group.children) {
            if (entry.name != "face") continue;
            const std::string index(entry.Attribute("index").value_or("0"));
            names.push_back(std::string(entry.RequiredAttribute("file")) + '#' + index);
        }
        if (names.empty()) group.Fail("a language needs at least one face");
    };
    read(list, "");
    for (const ContentNode& entry : list.children) {
        if (entry.name == "language")
            read(entry, std::string(entry.RequiredAttribute("name")));
        else if (entry.name != "face")
            entry.Fail("expected <face> or <language>, not <" + entry.name + ">");
    }
    if (FacesOf("").empty()) list.Fail("none of the fonts is installed");
    FollowLanguage();
}

size_t Font::OpenFaceCount() const {
    return std::ranges::count_if(faces, [](const auto& entry) { return entry.second && entry.second->IsOpen(); });
}

size_t Font::DrawingFaceCount() const {
    return std::ranges::count_if(faces, [](const auto& entry) { return entry.second && entry.second->IsDrawing(); });
}

Font::~Font() {
    opened.clear();
    faces.clear();
    TTF_Quit();
}

const std::vector<Font::Face*>& Font::FacesOf(std::string_view name) {
    if (auto found = opened.find(name); found != opened.end()) return found->second;
    const auto listed = faceNames.find(name);
    if (listed == faceNames.end()) return FacesOf("");
    std::vector<Face*>& list = opened[std::string(name)];
    for (const std::string& key : listed->second) {
        auto [entry, isNew] = faces.try_emplace(key);
        if (isNew) {
            const size_t mark = key.rfind('#');
            const std::string file = key.substr(0, mark);
            entry->second = std::make_unique<Face>(file, TryParseNumber<int>(key.substr(mark + 1)).value_or(0));
            if (!entry->second->IsInstalled()) {
                Log::Warning("The font {} is not installed", file);
                entry->second.reset();
            }
        }
        if (entry->second) list.push_back(entry->second.get());
    }
    if (list.empty() && !name.empty()) {
        Log::Warning("None of the fonts of {} is installed", name);
        list = FacesOf("");
    }
    return list;
}

void Font::FollowLanguage() {
    if (current && language == Localization::CurrentLanguage()) return;
    language = Localization::CurrentLanguage();
    const std::vector<Face*>& faces = FacesOf(language);
    if (&faces == current) return;
    current = &faces;
    characters.clear();
    kerning.clear();
    ++generation;
}

bool Font::IsMark(char32_t character) {
    return std::ranges::any_of(
        Marks, [&](CharacterRange range) { return character >= range.first && character <= range.last; });
}

std::u32string Font::TextOf(char32_t character) const {
    return character >= FirstCluster ? clusters.at(character - FirstCluster) : std::u32string{character};
}

char32_t Font::Cluster(char32_t base, char32_t mark) {
    const std::u32string text = TextOf(base) + mark;
    auto [entry, isNew] = clusterCharacters.try_emplace(text, FirstCluster + static_cast<char32_t>(clusters.size()));
    if (isNew) clusters.push_back(text);
    return entry->second;
}

bool Font::Draws(char32_t character, std::string_view name) {
    return std::ranges::any_of(FacesOf(name), [&](const Face* face) { return face->Has(character); });
}

const Font::Character& Font::Look(char32_t character) {
    FollowLanguage();
    if (auto found = characters.find(character); found != characters.end()) return found->second;
    const std::u32string text = TextOf(character);
    auto provider = std::ranges::find_if(*current, [&](const Face* face) { return face->HasAll(text); });
    if (provider == current->end() && character != Replacement) return Look(Replacement);
    Face& face = provider == current->end() ? *current->front() : **provider;
    return characters[character] = {&face, character, face.AdvanceOf(text)};
}

float Font::Advance(char32_t character) {
    return Look(character).advance;
}

float Font::Kerning(char32_t left, char32_t right) {
    FollowLanguage();
    // Each character is drawn alone, so the pull of a ligature, or of a script that joins its letters, must not count.
    constexpr char32_t endOfAlphabets = 0x530;
    if (std::min(left, right) <= ' ' || std::max(left, right) >= endOfAlphabets || left == 'f') return 0;

    auto [entry, isNew] = kerning.try_emplace(uint64_t{left} << 32 | right, 0.0f);
    if (isNew) {
        const Character &first = Look(left), &second = Look(right);
        if (first.face == second.face) {
            entry->second = first.face->AdvanceOf({first.shown, second.shown}) - first.advance - second.advance;
        }
    }
    return entry->second;
}

GlyphPicture Font::Rasterize(char32_t character, int emPixels, int outlinePixels) {
    const Character& found = Look(character);
    const std::u32string text = TextOf(found.shown);
    GlyphPicture plain = found.face->Rasterize(text, emPixels, 0);
    if (outlinePixels == 0 || plain.coverage.empty()) return plain;

    GlyphPicture band = found.face->Rasterize(text, emPixels, outlinePixels);
    band.topLeft = plain.topLeft + Vec2(band.size - plain.size) * Vec2(-0.5f, 0.5f);
    return band;
}

}  // namespace brambleton
