#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/core/types/level_types.h"

namespace brambleton {

class GSData;

/// One shared level as the back end lists it. A number missing from the record is 0, the rating 1.
struct FeaturedLevelData {
    FeaturedLevelData() = default;
    /// Reads the report fields only when the main user is a moderator.
    explicit FeaturedLevelData(const GSData* record);

    /// "-" for a level that nobody tried; else how hard its completion rate makes it, in words.
    std::string DifficultyString() const;
    /// Rounded up. The rate's last float bit does not count, so 0.3 is 30.
    int CompletionPercentage() const;
    /// Only for a level with attempts.
    float SuccessFailureRate() const;
    int SuccessFailurePercentage() const;

    std::optional<std::string> name;
    std::optional<std::string> authorName;
    std::optional<std::string> authorId;
    std::optional<std::string> authorId_old;
    std::optional<std::map<std::string, std::string>> authorPlatformIds;
    std::optional<std::string> code;
    int playCount = 0;
    int getCount = 0;
    int64_t timestamp = 0;  ///< Milliseconds.
    int myVote = 0;
    int rating = 1;
    bool isPublished = false;
    LevelTypes levelType = LevelTypes::Any;
    int attemptedPlayers = 0;
    int successfulPlayers = 0;
    float completionRate = 0;
    int attempts = 0;
    int successes = 0;
    bool archived = false;
    bool hasMods = false;
    bool isLocal = false;
    int numReports = 0;
    int approvalStatus = 0;
    bool hasNewReports = false;
    bool ignoreReports = false;
};

}  // namespace brambleton
