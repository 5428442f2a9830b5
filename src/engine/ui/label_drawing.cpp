/*
 * Places a label's lines, caret and selection in the object's space and draws them. `LineBox` and
 * `OffsetInLine` are the base for everything else: bounds, hit testing, caret and painting all
 * build on them. Their results leave out `scroll`, which painting adds and `PositionNear`
 * subtracts. Both painting paths call `ScrollToCaret` before they use `scroll`, so caret,
 * selection and glyphs move together.
 */
#include "engine/render/batch.h"
#include "engine/ui/label.h"
#include "engine/ui/text/font.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/ui_rect.h"

namespace brambleton {
namespace {

constexpr float OutlineEms = 0.1f;
constexpr float CaretEms = 0.07f;
constexpr float SelectionOpacity = 0.25f;

}  // namespace

Rect Label::TextBox() const {
    Rect box = LineBox(0);
    for (int line = 1; line < LineCount(); ++line) box = box.Union(LineBox(line));
    return box;
}

std::optional<Rect> Label::LocalBounds() const {
    const Rect bounds = TextBox();
    // Half an em on each side, well above the usual outline of a tenth of an em.
    const Vec2 roomForOutlines(ShownFontSize() / 2);
    return Rect{bounds.min - roomForOutlines, bounds.max + roomForOutlines};
}

float Label::UsualOutlineWidth() const {
    return ShownFontSize() * OutlineEms;
}

Rect Label::LineBox(size_t line) const {
    const Arrangement& set = Arranged();
    // The width is that of this line but the height that of all lines, so each line is aligned
    // sideways on its own while the block moves up or down as one.
    const Vec2 block(set.lines[line].width * set.fontSize, HeightOf(set.lines.size(), set.fontSize));
    const Vec2 corner = GetRect().LocalRect().min + (set.room - block) * AlignFraction(align);
    const float bottom = corner.y + block.y - HeightOf(line + 1, set.fontSize);
    return {{corner.x, bottom}, {corner.x + block.x, bottom + HeightOf(1, set.fontSize)}};
}

float Label::OffsetInLine(size_t line, size_t position) const {
    const auto& [begin, end, width] = Arranged().lines[line];
    // Positions outside the line are held to its ends. `PaintCaret` relies on this to cut a
    // selection to each line it crosses.
    if (position <= begin) return 0;
    const auto glyphs = Measured().Glyphs();
    // At `end` the full width is used, since the glyph with that index belongs to a later line or
    // does not exist.
    return (position < end ? glyphs[position].x - glyphs[begin].x : width) * ShownFontSize();
}

size_t Label::PositionNear(Vec2 worldPoint) const {
    const auto& lines = Arranged().lines;
    if (lines.empty()) return 0;

    // The line boxes are unscrolled, so the scroll is taken off the point before they are
    // compared.
    const Vec2 point = Vec2(GetObject().WorldToLocal(ToVec3(worldPoint, GetObject().Position().z))) - scroll;
    size_t line = 0;
    while (line + 1 < lines.size() && point.y < LineBox(line).min.y) ++line;

    const float offset = point.x - LineBox(line).min.x;
    // The caret goes to the nearer side of a character: if one spans 0 to 20, an offset of 9 stays
    // before it and 11 passes it.
    const auto middleOf = [&](size_t index) { return (OffsetInLine(line, index) + OffsetInLine(line, index + 1)) / 2; };
    size_t position = lines[line].begin;
    while (position < lines[line].end && offset > middleOf(position)) ++position;
    return position;
}

Rect Label::CaretBox() const {
    const auto& lines = Arranged().lines;
    // The last line that begins at or before the caret wins, so a caret exactly where a line
    // begins stands at its start, not at the end of the line above.
    size_t line = 0;
    while (line + 1 < lines.size() && lines[line + 1].begin <= caret->position) ++line;
    const Rect box = LineBox(line);
    const Vec2 center(box.min.x + OffsetInLine(line, caret->position), box.Center().y);
    return Rect::Around(center, Vec2(CaretEms, 1) * ShownFontSize());
}

void Label::ScrollToCaret() const {
    if (!caret) {
        scroll = {};
        return;
    }
    // It moves only as far as the caret demands, and moves back when the text gets shorter.
    const Rect area = GetRect().LocalRect();
    const Rect box = CaretBox();
    // The caret's box is included because at the end of the text it reaches past the last glyph.
    const Rect whole = TextBox().Union(box);
    // For an area from 0 to 100 and text from 0 to 150 the scroll may be -50 to 0. If the text
    // shrinks to 120, the range becomes -20 to 0 and pulls the scroll back. Text that fits inside
    // the area gets 0.
    scroll = glm::clamp(scroll, glm::min(area.max - whole.max, 0.0f), glm::max(area.min - whole.min, 0.0f));
    // A caret from 130 to 133 in that area forces the scroll to -33 or less. The lower left edge
    // is applied last and wins if the caret is larger than the area.
    scroll = glm::max(glm::min(scroll, area.max - box.max), area.min - box.min);
}

void Label::Paint(Batch& batch, Color tint) {
    // Painted first, so that the selection lies beneath the letters.
    if (caret) PaintCaret(batch, tint);
    PaintGlyphs(batch, tint, 0);
}

// Neighbouring outlines overlap and show through fading letters, so they fade sooner.
void Label::PaintOutline(Batch& batch, Color tint, float width) {
    PaintGlyphs(batch, tint.WithAlpha(tint.a * tint.a), width);
}

void Label::PaintGlyphs(Batch& batch, Color tint, float outlineWidth) const {
    const Arrangement& set = Arranged();
    const float emOnScreen = set.fontSize * batch.PixelsPerUnit();
    // Written as a negation so that a NaN is rejected too. Passing it also means the font size is
    // not zero, which the division below needs.
    if (text.empty() || !(emOnScreen >= 1)) return;

    const GlyphStyle style = GlyphStyle::For(emOnScreen, outlineWidth / set.fontSize);
    const auto glyphs = Measured().Glyphs();
    ScrollToCaret();
    for (size_t line = 0; line < set.lines.size(); ++line) {
        const Rect box = LineBox(line);
        const Vec2 start = Vec2(box.min.x, box.max.y - Font::BaselineDepth * set.fontSize) + scroll;
        const auto shown = glyphs.subspan(set.lines[line].begin, set.lines[line].end - set.lines[line].begin);
        for (const TextLayout::Glyph& glyph : shown) {
            const GlyphAtlas::Entry& entry = GlyphAtlas::Get().Find(glyph.character, style, batch);
            // Skipping a glyph leaves no shift behind, since each pen position comes from the
            // glyph's own `x` and not from a running sum.
            if (!entry.region.texture) continue;
            // `x` runs on through the whole text, so the first glyph's is subtracted to start the
            // line at the left of its box.
            const Vec2 pen = start + Vec2((glyph.x - shown.front().x) * set.fontSize, 0);
            // A color tag applies to the letters alone; outlines keep the outline's tint.
            const bool tagged = glyph.color && outlineWidth == 0;
            batch.DrawRect(entry.region, {pen + entry.box.min * set.fontSize, pen + entry.box.max * set.fontSize},
                           tagged ? glyph.color->WithAlpha(glyph.color->a * tint.a) : tint);
        }
    }
}

void Label::PaintCaret(Batch& batch, Color tint) const {
    ScrollToCaret();
    auto fill = [&](const Rect& box, Color shade) {
        // Lines that the selection does not touch get both ends at the same offset, and so a width
        // of 0.
        if (box.Width() > 0) batch.DrawRect(batch.Blank(), {box.min + scroll, box.max + scroll}, shade);
    };
    for (int line = 0; line < LineCount(); ++line) {
        const Rect box = LineBox(line);
        fill({{box.min.x + OffsetInLine(line, caret->selectionBegin), box.min.y},
              {box.min.x + OffsetInLine(line, caret->selectionEnd), box.max.y}},
             tint.WithAlpha(tint.a * SelectionOpacity));
    }
    if (caret->lit) fill(CaretBox(), tint);
}

}  // namespace brambleton
