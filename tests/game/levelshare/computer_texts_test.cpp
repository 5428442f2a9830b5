/*
 * Checks the computer's wording of elapsed times and of counts, comparing times against the
 * translated unit names.
 */
#include <gtest/gtest.h>

#include "engine/assets/localization.h"
#include "game/levelshare/computer/underground_computer.h"
#include "support/scene_test.h"

namespace brambleton {
namespace {

class ComputerTextsTest : public SceneTest {};

TEST_F(ComputerTextsTest, TimesAgoTruncateToTheirLargestUnit) {
    // Looks up the units as the game does, so the expectations follow the active language.
    const auto term = [](const char* key) {
        return Localization::Translate(std::string("UndergroundComputer/Time/") + key);
    };
    // The values sit on both sides of each unit change. The remainder is dropped, not rounded: 119
    // seconds give 1 minute and 86399 give 23 hours. Days are the largest unit tested, so 40 days
    // stay days.
    const std::pair<int64_t, std::string> cases[] = {
        {0, term("JustNow")},        {59, term("JustNow")},
        {60, "1 " + term("Min")},    {119, "1 " + term("Min")},
        {120, "2 " + term("Mins")},  {3599, "59 " + term("Mins")},
        {3600, "1 " + term("Hr")},   {86399, "23 " + term("Hrs")},
        {86400, "1 " + term("Day")}, {86400 * 40, "40 " + term("Days")},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(UndergroundComputer::TimeToString(seconds), text) << seconds;
}

// Zero takes the plural; the words bring their own leading space.
TEST_F(ComputerTextsTest, ACountTakesTheSingularOnlyForOne) {
    EXPECT_EQ(UndergroundComputer::PluralFromCount(1, " try", " tries"), "1 try");
    EXPECT_EQ(UndergroundComputer::PluralFromCount(0, " try", " tries"), "0 tries");
    EXPECT_EQ(UndergroundComputer::PluralFromCount(2, " try", " tries"), "2 tries");
}

}  // namespace
}  // namespace brambleton
