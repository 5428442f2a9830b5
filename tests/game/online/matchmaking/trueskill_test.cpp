/*
 * Holds TrueSkill's rating update and match quality to fixed figures and pins what they do at the
 * edges. Two tests walk a table of cases and compare within a small tolerance, while the others
 * check only direction, finiteness or the exception thrown. Every call passes {} as the first
 * argument, so the figures hold just for the default settings and must be worked anew if those
 * change.
 */
#include "game/online/matchmaking/skill/trueskill.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace brambleton {
namespace {

// Three deviations below the mean is exactly zero here: 25 - 3 * 25 / 3 = 0.
constexpr Rating Fresh{25, 25.0 / 3};
constexpr double Close = 1e-7;

// The vectors run parallel by player slot. A lower rank is better and equal ranks are a draw, so
// {2, 1, 2, 4} puts slot 1 first, slots 0 and 2 level behind it and slot 3 last.
struct RatingCase {
    const char* name;
    std::vector<Rating> before;
    std::vector<int> ranks;
    std::vector<Rating> after;
};

// The figures were worked separately, by message passing over the published factor graph (forward and back along
// the differences until nothing moves), not by this code's joint solve.
TEST(TrueSkillTest, NewRatingsMatchFiguresWorkedByHand) {
    // Results stay in slot order whatever the ranks: {3, 1, 2} drops slot 0 from 25 to 17.30.
    // Equal starts need not end equal in a draw: with ranks {1, 1, 3} the first two finish about
    // 0.005 apart, since only neighbours in the ranking are compared and just one of the two sits
    // next to the loser.
    const RatingCase cases[] = {
        {"two fresh players, one wins",
         {Fresh, Fresh},
         {1, 2},
         {{29.3958316930, 7.1714758070}, {20.6041683070, 7.1714758070}}},
        {"two fresh players draw", {Fresh, Fresh}, {1, 1}, {{25, 6.4575156832}, {25, 6.4575156832}}},
        {"the weaker player wins",
         {{30, 5}, {20, 4}},
         {2, 1},
         {{25.0699097579, 4.2643812231}, {23.1557506271, 3.6348014166}}},
        {"uneven players draw",
         {{30, 5}, {20, 4}},
         {1, 1},
         {{26.7061029689, 4.0951055126}, {22.1084233981, 3.5541514412}}},
        {"three in order",
         {Fresh, Fresh, Fresh},
         {1, 2, 3},
         {{31.6753519117, 6.6559858076}, {25, 6.2078969445}, {18.3246480883, 6.6559858076}}},
        {"two share first place",
         {Fresh, Fresh, Fresh},
         {1, 1, 3},
         {{27.5519611503, 5.9741283151}, {27.5573375779, 5.9720067305}, {19.8907012718, 6.7352452613}}},
        {"ranks out of slot order",
         {{25, 8.3}, {30, 5}, {20, 6}},
         {3, 1, 2},
         {{17.3043416119, 6.3112377563}, {31.4640429115, 4.5747865748}, {21.9138646900, 4.9621116590}}},
        {"four in order",
         {Fresh, Fresh, Fresh, Fresh},
         {1, 2, 3, 4},
         {{33.2066808950, 6.3481093863},
          {27.4014551573, 5.7871628097},
          {22.5985448427, 5.7871628097},
          {16.7933191050, 6.3481093863}}},
        {"four with a draw for second",
         {{25, 25.0 / 3}, {30, 5}, {27, 3}, {18, 7}},
         {2, 1, 2, 4},
         {{25.6189881700, 4.8454367643},
          {32.0659099000, 4.3634410012},
          {26.5868421321, 2.7698009693},
          {15.7625903641, 5.9713675225}}},
    };
    for (const RatingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Rating> after = TrueSkill::NewRatings({}, c.before, c.ranks);
        // Stops here on a mismatch, as the loop indexes both vectors by one count.
        ASSERT_EQ(after.size(), c.after.size());
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_NEAR(after[i].Mean, c.after[i].Mean, Close) << "player " << i;
            EXPECT_NEAR(after[i].StandardDeviation, c.after[i].StandardDeviation, Close) << "player " << i;
        }
    }
}

TEST(TrueSkillTest, AnUpsetFarInTheTailStaysFiniteOrIsRefused) {
    // Thirty and more spreads apart the chance of the upset underflows; its update comes from the tail's series.
    for (const double favourite : {80.0, 300.0}) {
        SCOPED_TRACE(favourite);
        const auto after =
            TrueSkill::NewRatings({}, std::vector<Rating>{{favourite, 0.5}, {0, 0.5}}, std::vector{2, 1});
        for (const Rating& r : after) {
            EXPECT_TRUE(std::isfinite(r.Mean));
            EXPECT_GT(r.StandardDeviation, 0);
        }
        // No exact figures are pinned this far out; the upset must only pull the two means towards
        // each other.
        EXPECT_LT(after[0].Mean, favourite);
        EXPECT_GT(after[1].Mean, 0);
    }
    // A draw that far apart has no finite answer.
    EXPECT_THROW(TrueSkill::NewRatings({}, std::vector<Rating>{{1e6, 0.5}, {0, 0.5}}, std::vector{1, 1}),
                 std::domain_error);
}

TEST(TrueSkillTest, MatchQualityMatchesFiguresWorkedByHand) {
    // Each further fresh player divides the quality by the square root of 5: 0.4472 for two, 0.2
    // for three, 0.0894 for four.
    const struct {
        std::vector<Rating> players;
        double quality;
    } cases[] = {
        {{Fresh, Fresh}, 0.447213595500},
        {{Fresh, {30, 5}}, 0.470652133602},
        {{{25, 8.3}, {30, 5}, Fresh}, 0.213473184558},
        {{Fresh, Fresh, Fresh}, 0.2},
        {{Fresh, Fresh, Fresh, Fresh}, 0.089442719100},
        {{{25, 8.3}, {30, 5}, {20, 6}, {35, 2}, Fresh}, 0.017662825725},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.players.size());
        EXPECT_NEAR(TrueSkill::MatchQuality({}, c.players), c.quality, 1e-9);
    }
}

TEST(TrueSkillTest, OnePlayerIsNoGame) {
    const std::vector<Rating> one{Fresh};
    EXPECT_THROW(TrueSkill::MatchQuality({}, one), std::invalid_argument);
    EXPECT_THROW(TrueSkill::NewRatings({}, one, std::vector{1}), std::invalid_argument);
    // Two players but one rank: the counts have to match.
    EXPECT_THROW(TrueSkill::NewRatings({}, std::vector{Fresh, Fresh}, std::vector{1}), std::invalid_argument);
}

}  // namespace
}  // namespace brambleton
