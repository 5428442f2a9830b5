/*
 * Checks how a level record is read from an answer and which figures are derived from it. Record
 * parses JSON into a GSData and builds the level from that; the percentage tests set the fields
 * directly. Absent keys must leave usable defaults, since answers may hold only some of them.
 */
#include "game/online/backend/records/featured_level_data.h"

#include <gtest/gtest.h>

#include "engine/assets/localization.h"
#include "game/online/backend/answers/gs_data.h"
#include "support/engine_test.h"

namespace brambleton {
namespace {

class FeaturedLevelDataTest : public EngineTest {};

FeaturedLevelData Record(std::string_view json) {
    const GSData data = GSData::FromJson(json);
    return FeaturedLevelData(&data);
}

TEST_F(FeaturedLevelDataTest, MissingKeysGiveTheirOwnDefaults) {
    const FeaturedLevelData level = Record(R"({"code": "ABCD1234", "published": 2, "hasMods": 1})");
    EXPECT_EQ(level.rating, 1) << "a level that nobody voted on has one point";
    EXPECT_EQ(level.levelType, LevelTypes::Any);
    EXPECT_FALSE(level.isPublished) << "only 1 is published";
    EXPECT_TRUE(level.hasMods);
    EXPECT_EQ(level.DifficultyString(), "-") << "nobody has tried it";
    // A null answer is accepted and leaves a record without a code.
    EXPECT_EQ(FeaturedLevelData(nullptr).code, std::nullopt);
}

TEST_F(FeaturedLevelDataTest, DifficultyFollowsTheCompletionRateThresholds) {
    // Each threshold belongs to the easier side: 0.3 is already Medium and 0.7 already Easy.
    // Successes stay at 3 of 10 throughout, so the term follows the successRate that was sent and
    // not a rate worked out from the counts.
    const struct {
        const char* successRate;
        const char* term;
    } cases[] = {
        {"0.29", "UndergroundComputer/Difficulty/Hard"},
        {"0.3", "UndergroundComputer/Difficulty/Medium"},
        {"0.69", "UndergroundComputer/Difficulty/Medium"},
        {"0.7", "UndergroundComputer/Difficulty/Easy"},
    };
    for (const auto& c : cases) {
        const FeaturedLevelData level =
            Record(std::string(R"({"attempts": 10, "successes": 3, "successRate": )") + c.successRate + "}");
        EXPECT_EQ(level.DifficultyString(), Localization::Translate(c.term)) << c.successRate;
    }
}

TEST_F(FeaturedLevelDataTest, PercentagesAreRoundedUpButNotPastTheRatesOwnHundredth) {
    // 0.301 gives 30.1 and is raised to 31. As a float, 0.3 lies slightly above three tenths, so
    // simply rounding the product up would give 31, yet 30 is required.
    const struct {
        float rate;
        int percent;
    } cases[] = {{0.301f, 31}, {0.3f, 30}, {0.0f, 0}, {1.0f, 100}, {0.999f, 100}, {0.011f, 2}};
    for (const auto& c : cases) {
        FeaturedLevelData level;
        level.completionRate = c.rate;
        EXPECT_EQ(level.CompletionPercentage(), c.percent) << c.rate;
    }
    FeaturedLevelData level;
    level.attempts = 3;
    level.successes = 1;
    EXPECT_FLOAT_EQ(level.SuccessFailureRate(), 1.0f / 3);
    // One success in three attempts is 33.3 percent, raised to 34.
    EXPECT_EQ(level.SuccessFailurePercentage(), 34);
}

}  // namespace
}  // namespace brambleton
