/*
 * Turns a text into glyphs placed on one endless line, then cuts that line to any width without
 * measuring again. The constructor strips colour tags, skips control characters and has `Append`
 * place each glyph after the last. `Break` and `WidestWord` both ask `MayBreakBefore` where a cut
 * is allowed and take widths as differences of the stored positions.
 */
#include "engine/ui/text/text_layout.h"

#include "engine/system/text/utf8.h"
#include "engine/ui/text/font.h"

namespace brambleton {
namespace {

/// Ems. A text must fit the very width that was measured for it, whatever the rounding in between.
constexpr float WidthTolerance = 0.002f;

bool IsIdeograph(char32_t c) {
    return (c >= 0x3040 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF);
}

/// Takes a colour tag off the front of `text`, if one is there.
bool TakeTag(std::string_view& text, std::vector<Color>& colors) {
    constexpr std::string_view opening = "<color=#", closing = "</color>";
    // The open colours form a stack, so closing an inner tag brings back the outer colour. A
    // closing tag with nothing open is left in the text and shown.
    if (text.starts_with(closing) && !colors.empty()) {
        colors.pop_back();
        text.remove_prefix(closing.size());
        return true;
    }
    if (!text.starts_with(opening)) return false;
    const size_t end = text.find_first_not_of("0123456789abcdefABCDEF", opening.size());
    const size_t digits = end - opening.size();
    if (end == text.npos || text[end] != '>' || (digits != 6 && digits != 8)) return false;
    // The piece starts at the `#` that ends `opening`, hence one less at the start and one more in
    // length.
    colors.push_back(Color::Parse(text.substr(opening.size() - 1, digits + 1)));
    text.remove_prefix(end + 1);
    return true;
}

}  // namespace

TextLayout::TextLayout(std::string_view text, bool readTags, bool joinMarks) {
    std::vector<Color> colors;
    while (!text.empty()) {
        if (readTags && TakeTag(text, colors)) continue;
        char32_t character = Utf8::TakeFirst(text);
        if (character == '\t') character = ' ';
        if (character < ' ' && character != '\n') continue;
        Append(character, colors.empty() ? std::nullopt : std::optional(colors.back()), joinMarks);
    }
}

void TextLayout::Append(char32_t character, std::optional<Color> color, bool joinMarks) {
    Font& font = Font::Get();
    // A mark at the start of the text or after a space or newline has nothing to sit on and
    // becomes a glyph of its own.
    if (joinMarks && Font::IsMark(character) && !glyphs.empty() && glyphs.back().character > ' ') {
        Glyph& base = glyphs.back();
        base.character = font.Cluster(base.character, character);
        base.advance = font.Advance(base.character);
        return;
    }
    float x = 0;
    if (!glyphs.empty()) {
        const Glyph& last = glyphs.back();
        x = last.x + last.advance + font.Kerning(last.character, character);
    }
    glyphs.push_back({character, x, character == '\n' ? 0 : font.Advance(character), color});
}

std::vector<TextLayout::Line> TextLayout::Break(float width) const {
    std::vector<Line> lines;
    size_t begin = 0;
    size_t lastChance = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i].character == '\n') {
            lines.push_back({begin, i, WidthBetween(begin, i)});
            begin = i + 1;
            continue;
        }
        if (MayBreakBefore(i)) lastChance = i;
        // At width 5 with advances of 1 and no kerning, "ab cdef" overflows at the e: the line
        // ends before the c, where the last chance was, and loses its space. If no chance lies
        // after `begin`, the cut falls before glyph `i`. A glyph wider than the line stays alone
        // on it, since `i > begin` then stops the loop.
        while (i > begin && glyphs[i].character != ' ' && WidthBetween(begin, i + 1) > width + WidthTolerance) {
            const size_t end = lastChance > begin ? lastChance : i;
            lines.push_back(TrimmedLine(begin, end));
            begin = end;
        }
    }
    lines.push_back({begin, glyphs.size(), WidthBetween(begin, glyphs.size())});
    return lines;
}

float TextLayout::Width() const {
    float widest = 0;
    for (const Line& line : Break(NoWrap)) widest = std::max(widest, line.width);
    return widest;
}

float TextLayout::WidestWord() const {
    float widest = 0;
    // The round with `i` at the end closes the last word, and its bounds test must come first
    // because `MayBreakBefore` reads the glyph at `i`.
    for (size_t begin = 0, i = 1; i <= glyphs.size(); ++i) {
        if (i < glyphs.size() && !MayBreakBefore(i)) continue;
        widest = std::max(widest, TrimmedLine(begin, i).width);
        begin = i;
    }
    return widest;
}

bool TextLayout::MayBreakBefore(size_t index) const {
    if (index == 0 || glyphs[index].character == ' ') return false;
    const char32_t before = glyphs[index - 1].character;
    // "well-known" may break before the k, but a hyphen that opens the text or follows a space, as
    // in "a -5", stays with what comes after it.
    const bool afterHyphenInWord = before == '-' && index > 1 && glyphs[index - 2].character != ' ';
    return before == ' ' || before == '\n' || afterHyphenInWord || IsIdeograph(glyphs[index].character);
}

float TextLayout::WidthBetween(size_t begin, size_t end) const {
    // A stretch whose first glyph is at 4 and whose last is at 6.5 with advance 0.5 is 3 wide.
    // Kerning against the glyph before `begin` drops out, being part of both positions.
    return begin < end ? glyphs[end - 1].x + glyphs[end - 1].advance - glyphs[begin].x : 0;
}

TextLayout::Line TextLayout::TrimmedLine(size_t begin, size_t end) const {
    while (end > begin && glyphs[end - 1].character == ' ') --end;
    return {begin, end, WidthBetween(begin, end)};
}

}  // namespace brambleton
