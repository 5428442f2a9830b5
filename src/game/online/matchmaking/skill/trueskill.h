#pragma once

#include <span>
#include <vector>

namespace brambleton {

/// A player's skill belief: the mean and the standard deviation of a normal distribution.
struct Rating {
    double Mean = 25;
    double StandardDeviation = 25.0 / 3;

    bool operator==(const Rating&) const = default;
};

/// The tuning of the rating method. The defaults are those every lobby uses.
struct SkillParameters {
    double InitialMean = 25;
    double InitialStandardDeviation = 25.0 / 3;
    double Beta = 25.0 / 6;              ///< Spread of one game's performance around the skill.
    double DynamicsFactor = 25.0 / 300;  ///< Uncertainty added before each game, so ratings never freeze.
    double DrawProbability = 0.1;
};

/// TrueSkill for games of one-player teams, by expectation propagation over the chain of neighbouring performance
/// differences. Both throw `std::invalid_argument` for fewer than two players, and `NewRatings` throws
/// `std::domain_error` for ratings so far apart that no finite update comes out.
namespace TrueSkill {

/// The ratings after a game in which each player took the rank given at the same index: 1 is best, and equal ranks
/// are draws. The answer keeps the order of `ratings`.
std::vector<Rating> NewRatings(const SkillParameters& parameters, std::span<const Rating> ratings,
                               std::span<const int> ranks);

/// The chance of a draw between these players relative to the highest it could be, from 0 to 1: how even a game
/// between them would be.
double MatchQuality(const SkillParameters& parameters, std::span<const Rating> ratings);

}  // namespace TrueSkill

}  // namespace brambleton
