/*
 * Checks how tag text turns into bit masks and how a comparer judges other tags by them.
 * Underscores separate the words, and each known word adds its bit. Unknown words add nothing, and
 * a combination missing from the list is logged once.
 */
#include "game/core/tags/tag_comparer.h"

#include <gtest/gtest.h>

#include "support/expected_log.h"

namespace brambleton {
namespace {

TEST(TagComparerTest, CompoundTagsSplitIntoBits) {
    // 65568 is 65536 + 32, two bits. "SolidNotWall" is one tag of its own, while "Solid_NotWall"
    // gives 2048 + 128.
    const std::pair<std::string_view, int> cases[] = {
        {"Player_Body", 65568}, {"SolidNotWall", 8192}, {"Solid_NotWall", 2176}, {"StartProtection", 1 << 24}, {"", 0}};
    for (auto [text, mask] : cases) EXPECT_EQ(ToInt(TagComparer::GetMaskFromTagString(text)), mask) << text;
    EXPECT_EQ(TagComparer::GetSplitTag("Solid_Player"), (std::vector{Tag::Player, Tag::Solid}));
}

TEST(TagComparerTest, UnlistedTagIsReportedOnceAndUnknownWordsGiveNothing) {
    ExpectedLog unlisted("was not in PossibleTags");
    EXPECT_EQ(TagComparer::GetMaskFromTagString("Goal_NoPlace"), Tag::Goal | Tag::NoPlace);
    TagComparer::GetMaskFromTagString("Goal_NoPlace");
    EXPECT_EQ(unlisted.Count(), 1);
    EXPECT_EQ(TagComparer::GetMaskFromTagString("Solid__Jelly_Impulse"), Tag::Solid);
}

TEST(TagComparerTest, TheTwoQuestionsDisagreeOnATagThatIsBothWantedAndIgnored) {
    TagComparer comparer;
    comparer.Initialize(Tag::Hazard, Tag::Solid | Tag::Goal, Tag::Solid | Tag::Hazard);
    bool match = true;
    // Solid is in both masks: DoTagMatch sets match to false, yet ShouldIgnoreCollision doesn't
    // ignore it.
    EXPECT_TRUE(comparer.DoTagMatch("Solid", match));
    EXPECT_FALSE(match);
    EXPECT_FALSE(comparer.ShouldIgnoreCollision("Solid"));

    EXPECT_FALSE(comparer.DoTagMatch(Tag::Goal, match));
    EXPECT_TRUE(match);
    EXPECT_TRUE(comparer.ShouldIgnoreCollision(comparer));
}

}  // namespace
}  // namespace brambleton
