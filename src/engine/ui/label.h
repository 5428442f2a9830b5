#pragma once

#include <optional>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/layout/align.h"
#include "engine/ui/text/text_layout.h"

namespace brambleton {

/// Shows a text in its rectangle; what does not fit runs over. A label that has neither a rectangle nor a parent with
/// one is aligned about its object and never wraps: `<Label text="Goal" size="0.8"/>` is a sign in the world.
class Label : public Graphic {
public:
    /// Counted in characters.
    struct Caret {
        size_t position = 0;
        size_t selectionBegin = 0;
        size_t selectionEnd = 0;
        bool lit = true;
    };

    Label() { hittable = false; }

    void Describe(Fields& fields) override;
    std::optional<Rect> LocalBounds() const override;

    const std::string& Text() const { return text; }
    void SetText(std::string_view newText);

    /// The height of an em in the object's units; with best fit, the largest that is tried.
    float FontSize() const { return fontSize; }
    void SetFontSize(float size);

    /// Best fit shrinks the text until it is inside the rectangle with no word broken, but not below `minSize`.
    bool BestFit() const { return bestFit; }
    float ShownFontSize() const { return Arranged().fontSize; }

    void SetWrap(bool on);

    /// Whether `<color=#rrggbb>` and `</color>` are obeyed. Never for text from outside the game.
    void SetColorTags(bool on);

    /// Whether marks are drawn shaped on the character before them. A text field, whose caret counts characters,
    /// draws each on its own.
    void SetJoinMarks(bool on);

    int LineCount() const { return static_cast<int>(Arranged().lines.size()); }

    /// At the full font size; the width is that of the text unwrapped.
    /// Where a caret would stand that is nearest to a point in the world.
    size_t PositionNear(Vec2 worldPoint) const;

    float PreferredWidth() const override;
    float PreferredHeightAt(float width) const override;

    /// The lines as they are set, in the object's space, without their outlines.
    Rect TextBox() const;

    Align align = Align::Center;

    /// For a text field. The text scrolls so that the caret stays inside the rectangle.
    std::optional<Caret> caret;

private:
    /// The text as it is set in a rectangle of one size.
    struct Arrangement {
        Vec2 room;
        float fontSize;
        std::vector<TextLayout::Line> lines;
    };

    void Paint(Batch& batch, Color tint) override;
    void PaintOutline(Batch& batch, Color tint, float width) override;
    float UsualOutlineWidth() const override;
    void OnFieldsChanged() override { TextChanged(); }

    void TextChanged();
    void StyleChanged();
    const TextLayout& Measured() const;
    const Arrangement& Arranged() const;
    std::vector<TextLayout::Line> LinesAt(float size, float width) const;
    float HeightOf(size_t lineCount, float size) const;
    bool FitsAt(float size, Vec2 room) const;
    float BestSize(Vec2 room) const;

    /// Of one line, in the object's space.
    Rect LineBox(size_t line) const;
    float OffsetInLine(size_t line, size_t position) const;
    Rect CaretBox() const;
    void ScrollToCaret() const;
    void PaintGlyphs(Batch& batch, Color tint, float outlineWidth) const;
    void PaintCaret(Batch& batch, Color tint) const;

    std::string text;
    float fontSize = 40;
    float minSize = 0;  ///< 0 for a third of the font size.
    float lineSpacing = 1;
    bool bestFit = false;
    bool wrap = true;
    bool colorTags = false;
    bool joinMarks = true;

    mutable Vec2 scroll;
    mutable std::optional<TextLayout> measured;
    mutable std::optional<Arrangement> arranged;
};

}  // namespace brambleton
