#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/system/math/color.h"

namespace brambleton {

/// A text measured and broken into lines. All lengths are in ems, so one layout serves every font size.
class TextLayout {
public:
    struct Glyph {
        char32_t character;
        float x;  ///< From the start of the text, as if it were one line.
        float advance;
        std::optional<Color> color;  ///< From a colour tag.
    };

    /// The glyphs from `begin` to before `end`, without the spaces at which the line was broken.
    struct Line {
        size_t begin;
        size_t end;
        float width;
    };

    static constexpr float NoWrap = 1e9f;

    TextLayout() = default;

    /// With `readTags`, `<color=#rrggbb>` and `</color>` are obeyed; anything else is shown as it stands. With
    /// `joinMarks`, a mark and the character it sits on are one glyph; without, every character is a glyph of its
    /// own, as a caret that counts characters needs.
    TextLayout(std::string_view text, bool readTags, bool joinMarks = true);

    std::span<const Glyph> Glyphs() const { return glyphs; }

    /// Breaks after spaces and hyphens and around ideographs; inside a word only if it alone is too wide. There is
    /// always at least one line.
    std::vector<Line> Break(float width) const;

    /// The width of the widest line when nothing wraps.
    float Width() const;

    /// The least width at which no word is broken.
    float WidestWord() const;

private:
    void Append(char32_t character, std::optional<Color> color, bool joinMarks);
    bool MayBreakBefore(size_t index) const;
    float WidthBetween(size_t begin, size_t end) const;
    Line TrimmedLine(size_t begin, size_t end) const;

    std::vector<Glyph> glyphs;
};

}  // namespace brambleton
