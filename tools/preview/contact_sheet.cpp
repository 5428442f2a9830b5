/*
 * Sets pictures and captions on one sheet in two passes. The first finds a place for each cell,
 * left to right and row below row, and with it the size that the sheet must have. The second
 * pastes each picture there and draws its caption below it, letter by letter from ImGui's font
 * atlas.
 */
#include "contact_sheet.h"

#include <imgui.h>

#include "engine/system/text/strings.h"

namespace brambleton::preview {
namespace {

constexpr int SheetWidth = 1600;
constexpr int Gap = 8;
constexpr int LineHeight = 13;
constexpr int LetterWidth = 7;
constexpr int CaptionHeight = 2 * LineHeight + 2;
constexpr Color Paper{0.23f, 0.16f, 0.26f};

/// Writes in the overlay's small fixed-width face.
void Write(Picture& sheet, const std::string& text, IVec2 topLeft) {
    static ImFontAtlas atlas;
    unsigned char* coverage = nullptr;
    IVec2 size;
    // Builds the atlas on first use with ImGui's default font, as none was added, so it must come
    // before Fonts[0] is read.
    atlas.GetTexDataAsAlpha8(&coverage, &size.x, &size.y);

    IVec2 pen = topLeft;
    for (unsigned char letter : text) {
        if (letter == '\n') {
            pen = {topLeft.x, pen.y + LineHeight};
            continue;
        }
        const ImFontGlyph& glyph = *atlas.Fonts[0]->FindGlyph(letter);
        const IVec2 source = glm::round(Vec2(glyph.U0, glyph.V0) * Vec2(size));
        Picture stamp(IVec2(glyph.X1 - glyph.X0, glyph.Y1 - glyph.Y0));
        for (int row = 0; row < stamp.Height(); ++row) {
            for (int column = 0; column < stamp.Width(); ++column) {
                const float ink = coverage[(source.y + row) * size.x + source.x + column] / 255.0f;
                stamp.At(column, row) = Picture::Pixel::From(Lerp(Paper, Color::White, ink));
            }
        }
        sheet.Paste(stamp, pen + IVec2(glyph.X0, glyph.Y0));
        pen.x += LetterWidth;
    }
}

// The gap to the right and below is counted in: a picture 100 wide and 50 high with the caption
// "walk" (28 wide) takes 108 by 86.
IVec2 Footprint(const Cell& cell) {
    int width = cell.picture.Width();
    for (std::string_view line : Split(cell.caption, '\n')) width = std::max(width, Count(line) * LetterWidth);
    return IVec2(width, cell.picture.Height() + CaptionHeight) + Gap;
}

}  // namespace

Picture ContactSheet(const std::vector<Cell>& cells) {
    std::vector<IVec2> places;
    IVec2 pen(Gap), extent;
    for (const Cell& cell : cells) {
        // A cell already at the left edge is not moved down, so one wider than the sheet widens it
        // instead of leaving an empty row.
        if (pen.x > Gap && (cell.startsRow || pen.x + Footprint(cell).x > SheetWidth)) pen = {Gap, extent.y};
        places.push_back(pen);
        extent = glm::max(extent, pen + Footprint(cell));
        pen.x += Footprint(cell).x;
    }
    Picture sheet(extent, Paper);
    for (size_t index = 0; index < cells.size(); ++index) {
        sheet.Paste(cells[index].picture, places[index]);
        Write(sheet, cells[index].caption, places[index] + IVec2(0, cells[index].picture.Height() + 1));
    }
    return sheet;
}

}  // namespace brambleton::preview
