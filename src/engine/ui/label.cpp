/*
 * Derives a label's lines and shown size from its text and style, and only when asked. Two caches
 * carry the work: `measured` holds the text in ems, whatever the font size, and `arranged` holds
 * the lines for one room at one size. The setters drop what a change outdates and then report it
 * through `ContentChanged`; the const methods fill the caches again on demand.
 */
#include "engine/ui/label.h"

#include "engine/ui/text/font.h"
#include "engine/ui/ui_rect.h"

namespace brambleton {

REGISTER_COMPONENT(Label);

void Label::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Optional("text", text);
    fields.Optional("size", fontSize);
    fields.Optional("minSize", minSize);
    fields.Optional("bestFit", bestFit);
    fields.Optional("align", align);
    fields.Optional("wrap", wrap);
    fields.Optional("lineSpacing", lineSpacing);
    fields.Optional("colorTags", colorTags);
    fields.Operation<&Label::SetText>("SetText");
}

void Label::SetText(std::string_view newText) {
    if (text == newText) return;
    text = newText;
    TextChanged();
}

void Label::SetFontSize(float size) {
    if (std::exchange(fontSize, size) != size) StyleChanged();
}

void Label::SetWrap(bool on) {
    if (std::exchange(wrap, on) != on) StyleChanged();
}

void Label::SetColorTags(bool on) {
    if (std::exchange(colorTags, on) != on) TextChanged();
}

void Label::SetJoinMarks(bool on) {
    if (std::exchange(joinMarks, on) != on) TextChanged();
}

void Label::TextChanged() {
    // The lines in `arranged` were broken from `measured`, so both must go. A mere change of style
    // keeps the measuring.
    measured.reset();
    StyleChanged();
}

void Label::StyleChanged() {
    arranged.reset();
    ContentChanged();
}

float Label::PreferredWidth() const {
    return Measured().Width() * fontSize;
}

float Label::PreferredHeightAt(float width) const {
    return HeightOf(LinesAt(fontSize, width).size(), fontSize);
}

const TextLayout& Label::Measured() const {
    if (!measured) measured.emplace(text, colorTags, joinMarks);
    return *measured;
}

const Label::Arrangement& Label::Arranged() const {
    const Vec2 room = GetRect().Size();
    // The room is compared here because the rectangle can change size without either cache being
    // reset.
    if (!arranged || arranged->room != room) {
        const float size = bestFit ? BestSize(room) : fontSize;
        arranged = {room, size, LinesAt(size, room.x)};
    }
    return *arranged;
}

std::vector<TextLayout::Line> Label::LinesAt(float size, float width) const {
    // Glyphs are measured in ems, so the width is converted: 200 units at size 40 leave 5 ems a
    // line. Without a positive width there is nothing to wrap at.
    return Measured().Break(wrap && width > 0 && size > 0 ? width / size : TextLayout::NoWrap);
}

float Label::HeightOf(size_t lineCount, float size) const {
    return (1 + (lineCount - 1) * lineSpacing) * Font::LineHeight * size;
}

/// An axis without extent sets no limit.
bool Label::FitsAt(float size, Vec2 room) const {
    const Vec2 needed((wrap ? Measured().WidestWord() : Measured().Width()) * size,
                      HeightOf(LinesAt(size, room.x).size(), size));
    // A little slack, so that a rounding error does not shrink text that exactly fills its room.
    const Vec2 allowed = room * 1.0001f;
    return (room.x <= 0 || needed.x <= allowed.x) && (room.y <= 0 || needed.y <= allowed.y);
}

float Label::BestSize(Vec2 room) const {
    constexpr int halvings = 8;
    if (FitsAt(fontSize, room)) return fontSize;
    // This lower bound is not tested. If no tried size fits, it is returned as it is and the text
    // runs over.
    float fitting = minSize > 0 ? std::min(minSize, fontSize) : fontSize / 3;
    float tooLarge = fontSize;
    // Each round halves the gap. From size 40 without `minSize` the bounds are 13.3 and 40, the
    // first try is 26.7, and after eight rounds the result is within about 0.1 of the limit.
    for (int i = 0; i < halvings; ++i) {
        const float size = (fitting + tooLarge) / 2;
        (FitsAt(size, room) ? fitting : tooLarge) = size;
    }
    return fitting;
}

}  // namespace brambleton
