#pragma once

#include <optional>

#include "game/core/util/installed.h"

namespace brambleton {

/// A player's rating for matchmaking.
struct SkillRating {
    double Mean = 0;
    double StdDev = 0;
};

/// Where the session's players find the ratings of this device's players: in their profiles, whose keeper installs
/// this as the program starts.
class SkillRatings : public Installed<SkillRatings> {
public:
    /// None for a player without a profile of their own.
    virtual std::optional<SkillRating> RatingOf(int localPlayerNumber) = 0;

protected:
    ~SkillRatings() = default;
};

}  // namespace brambleton
