/*
 * Checks how text is shaped into glyphs, broken into lines, coloured by tags and shrunk to fit.
 * Most tests ask TextLayout or Font directly, and the last one goes through a spawned Label.
 * Widths are given as the width of another text or of a character, so the expectations do not
 * depend on the font's own measures.
 */
#include "engine/ui/label.h"

#include <gmock/gmock.h>

#include "engine/system/text/utf8.h"
#include "engine/ui/text/font.h"
#include "engine/ui/ui_rect.h"
#include "support/own_process.h"
#include "support/scene_test.h"

namespace brambleton {
namespace {

using testing::ElementsAre;
using LabelTest = SceneTest;

/// The lines of `text` in a room as wide as `ruler`.
std::vector<std::string> Lines(std::string_view text, std::string_view ruler, bool readTags = false) {
    const TextLayout layout(text, readTags);
    std::vector<std::string> lines;
    for (const TextLayout::Line& line : layout.Break(TextLayout(ruler, false).Width())) {
        std::u32string characters;
        // Turns glyphs back into text, which works as long as each stands for a single character
        // and not for a cluster with marks.
        for (size_t i = line.begin; i < line.end; ++i) characters += layout.Glyphs()[i].character;
        lines.push_back(Utf8::Encode(characters));
    }
    return lines;
}

TEST_F(LabelTest, LinesBreakBetweenWordsAndInsideThemOnlyIfNeedBe) {
    // Both spaces at the break are dropped, while the empty line between two line feeds is kept.
    EXPECT_THAT(Lines("one two  three\n\nfour", "one two"), ElementsAre("one two", "three", "", "four"));
    EXPECT_THAT(Lines("a mmmmm", "mm"), ElementsAre("a", "mm", "mm", "m"));
    // There is room for three more letters, but the break after the hyphen is preferred to one
    // inside the word.
    EXPECT_THAT(Lines("well-known", "well-kno"), ElementsAre("well-", "known"));
    EXPECT_THAT(Lines("a 日本語", "a 日本"), ElementsAre("a 日本", "語"));
    // Even a room narrower than one letter takes a letter on each line, so breaking comes to an
    // end.
    EXPECT_THAT(Lines("mm", "."), ElementsAre("m", "m"));
}

TEST_F(LabelTest, MarksAreShapedWithTheCharacterTheySitOn) {
    Font& font = Font::Get();
    // Six code points, a consonant with a vowel and a tone mark twice over, make two glyphs as
    // wide as their consonants.
    const TextLayout thai("ที่นี่", false);
    ASSERT_EQ(thai.Glyphs().size(), 2u);
    EXPECT_NEAR(thai.Glyphs()[0].advance, font.Advance(U'ท'), 0.01f);
    EXPECT_NEAR(thai.Glyphs()[1].x, font.Advance(U'ท'), 0.01f);
    // Clusters are built up one mark at a time, the second mark on the cluster made with the
    // first.
    EXPECT_EQ(thai.Glyphs()[0].character, font.Cluster(font.Cluster(U'ท', U'ี'), U'่'));
    EXPECT_EQ(TextLayout("e\u0301", false).Glyphs().size(), 1u);
    EXPECT_EQ(TextLayout("\u0E48", false).Glyphs().size(), 1u);
    // A mark joins no space and stands as a glyph of its own.
    EXPECT_EQ(TextLayout(" \u0E48", false).Glyphs().size(), 2u);

    // The tone mark stands on top of the vowel, not on the same spot.
    const GlyphPicture vowel = font.Rasterize(font.Cluster(U'ท', U'ี'), 64, 0);
    const GlyphPicture both = font.Rasterize(thai.Glyphs()[0].character, 64, 0);
    ASSERT_FALSE(vowel.coverage.empty());
    // At size 64 the tone mark has to raise the top by more than eight pixels; the left edge
    // hardly moves.
    EXPECT_GT(both.topLeft.y, vowel.topLeft.y + 8);
    EXPECT_NEAR(both.topLeft.x, vowel.topLeft.x, 2);
}

TEST_F(LabelTest, AFaceOpensOnlyWhenACharacterIsLookedForInItAndAgainWhenOneIsDrawn) {
    // Faces stay open for the run, so an earlier test may have opened the one looked for here.
    if (RanInAProcessOfItsOwn()) return;
    Font& font = Font::Get();
    font.Advance(U'a');
    // Counted after the first letter, so that "b" shows that a face already open is used again.
    const size_t forLatin = font.OpenFaceCount();
    font.Advance(U'b');
    EXPECT_EQ(font.OpenFaceCount(), forLatin);
    const size_t drawing = font.DrawingFaceCount();
    // No face opened for Latin has this character, so the search has to open at least one more.
    font.Advance(U'語');
    EXPECT_GT(font.OpenFaceCount(), forLatin);
    EXPECT_TRUE(font.Draws(U'語', ""));
    EXPECT_EQ(font.DrawingFaceCount(), drawing) << "measured, not drawn";
    EXPECT_FALSE(font.Rasterize(U'語', 32, 0).coverage.empty());
    EXPECT_EQ(font.DrawingFaceCount(), drawing + 1);
    font.Rasterize(U'語', 48, 2);
    EXPECT_EQ(font.DrawingFaceCount(), drawing + 1) << "one drawing face serves every size";
    EXPECT_LE(font.DrawingFaceCount(), font.OpenFaceCount());
}

TEST_F(LabelTest, ColorTagsAreReadOnlyOnRequestAndOnlyWhenWellFormed) {
    const TextLayout tagged("a<color=#ff0000>b</color>c", true);
    ASSERT_EQ(tagged.Glyphs().size(), 3u);
    EXPECT_EQ(tagged.Glyphs()[1].color, (Color{1, 0, 0}));
    EXPECT_FALSE(tagged.Glyphs()[2].color);
    // Unread, the tag is plain text of fifteen characters.
    EXPECT_EQ(TextLayout("<color=#ff0000>", false).Glyphs().size(), 15u);
    for (std::string_view bad : {"<color=#ff00>", "<color=#ff0000", "</color>", "<color=#"}) {
        // A malformed tag is shown as it stands, with one glyph for each of its ASCII characters.
        EXPECT_EQ(TextLayout(bad, true).Glyphs().size(), bad.size());
    }
}

TEST_F(LabelTest, BestFitShrinksRatherThanBreakAWord) {
    Ref<Label> label =
        Spawn(R"(<object name="A"><UiRect size="200 500"/><Label size="60" bestFit="true" text="Hi"/></object>)")
            ->Find<Label>();
    // The short word fits at its full size of 60, so nothing is shrunk.
    EXPECT_EQ(label->ShownFontSize(), 60);
    label->SetText("Brambleton");
    EXPECT_EQ(label->LineCount(), 1);
    // The preferred width is that at size 60. Scaled to the size shown, it has to come within
    // about a unit of the 200 available: the word is shrunk no further than it must be.
    EXPECT_NEAR(label->PreferredWidth() * label->ShownFontSize() / 60, 199.5f, 0.6f);
    label->GetRect().SetHeight(1);
    // Shrinking stops at 20, even if the text is then too tall for its room.
    EXPECT_EQ(label->ShownFontSize(), 20);
}

}  // namespace
}  // namespace brambleton
