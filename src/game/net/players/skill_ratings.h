#pragma once

#include <optional>

namespace brambleton {

/// A player's rating for matchmaking.
struct SkillRating {
    double Mean = 0;
    double StdDev = 0;
};

/// Where the session's players find the ratings of this device's players: in their profiles, whose keeper enters
/// itself here as it is made.
class SkillRatings {
public:
    /// Null while nothing keeps profiles.
    static SkillRatings* Current() { return current; }

    /// None for a player without a profile of their own.
    virtual std::optional<SkillRating> RatingOf(int localPlayerNumber) = 0;

protected:
    ~SkillRatings() = default;

    static inline SkillRatings* current = nullptr;
};

}  // namespace brambleton
