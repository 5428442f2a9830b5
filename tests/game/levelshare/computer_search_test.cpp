/*
 * Checks that search text is trimmed, that runs of whitespace inside it become one space, and that
 * a single remaining letter counts as no search.
 */
#include <gtest/gtest.h>

#include "game/levelshare/computer/underground_computer.h"

namespace brambleton {
namespace {

TEST(ComputerSearchTest, SearchWordsAreCompactedAndASingleLetterIsNoSearch) {
    // Length is judged after trimming, so "  a " is refused like "a"; tabs and the no-break space
    // U+00A0 count as whitespace too.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"   ", ""},
        {"a", ""},
        {"  a ", ""},
        {"ab", "ab"},
        {"  cave   of\tsaws  ", "cave of saws"},
        {"Gull\u00a0Rock", "Gull Rock"},
    };
    for (const auto& [typed, searched] : cases) {
        EXPECT_EQ(UndergroundComputer::SanitizeSearchQuery(typed), searched) << '"' << typed << '"';
    }
}

}  // namespace
}  // namespace brambleton
