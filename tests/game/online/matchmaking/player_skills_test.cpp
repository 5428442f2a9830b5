#include "game/online/matchmaking/skill/player_skills.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace brambleton {
namespace {

constexpr Rating Fresh{25, 25.0 / 3};

TEST(PlayerSkillsTest, TextListsRatedSlotsInOrderWithShortestNumbers) {
    EXPECT_EQ(PlayerSkills::Write({}), "0");
    EXPECT_EQ(PlayerSkills::Write({Rating{25, 8.5}, std::nullopt, Rating{30.25, 4}, std::nullopt}), "2,25,8.5,30.25,4");
    EXPECT_EQ(PlayerSkills::Write({std::nullopt, std::nullopt, std::nullopt, Fresh}), "1,25,8.333333333333334");
}

TEST(PlayerSkillsTest, QualityCountsTheLocalPlayerAsOneMoreTeam) {
    EXPECT_NEAR(PlayerSkills::MatchQuality("2,25,8.3,30,5", Fresh), 0.213473184558, 1e-9);
    EXPECT_NEAR(PlayerSkills::MatchQuality(PlayerSkills::Write({Fresh}), Fresh), 0.447213595500, 1e-9);
    // What a lobby writes, a searcher reads back.
    const PlayerSkills::Slots four{Rating{25, 8.3}, Rating{30, 5}, Rating{20, 6}, Rating{35, 2}};
    EXPECT_NEAR(PlayerSkills::MatchQuality(PlayerSkills::Write(four), Fresh), 0.017662825725, 1e-9);
}

TEST(PlayerSkillsTest, UnreadableTextsGiveMinusOne) {
    for (const char* text : {
             "",                       // nothing
             "two,25,8",               // the count is no whole number
             "3,25,8.3,30,5",          // fewer numbers than the count asks for
             "5,1,1,2,2,3,3,4,4,5,5",  // more players than a lobby holds
             "1,25,eight",             // not a number
             "1,nan,8",                // not finite
             "1,25,inf",               //
             "1,1e999,8",              // out of range
         }) {
        EXPECT_EQ(PlayerSkills::MatchQuality(text, Fresh), -1) << '"' << text << '"';
    }
}

TEST(PlayerSkillsTest, ATextThatRatesNobodyIsNoGame) {
    EXPECT_THROW(PlayerSkills::MatchQuality("0", Fresh), std::invalid_argument);
    EXPECT_THROW(PlayerSkills::MatchQuality("-2", Fresh), std::invalid_argument);
}

}  // namespace
}  // namespace brambleton
