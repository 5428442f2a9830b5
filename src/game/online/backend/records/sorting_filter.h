#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/types/level_types.h"

namespace brambleton {

class Fields;

/// Which levels a level list asks for, and in what order.
struct SortingFilter {
    /// The first three are listed by the back end, the others on the device.
    enum class FilterTypes { Featured = 0, Trending = 1, Sorted = 2, Local = 3, Recent = 4, Favourites = 5 };
    /// What a line of facts under each listed level shows.
    enum class InfoLineTypes {
        None = 0,
        Author = 1,
        TimeSinceCreation = 2,
        LevelType = 3,
        Difficulty = 4,
        Points = 5,
        PlayCount = 6
    };

    bool IsSpecialFilterType() const { return filterType >= FilterTypes::Local; }
    /// A copy that shares nothing with this one.
    SortingFilter Clone() const { return *this; }
    /// As the computer's page sets the filter of each list that it offers.
    void Describe(Fields& fields);

    FilterTypes filterType = FilterTypes::Sorted;
    std::string sortBy;
    bool descending = false;
    LevelTypes levelType = LevelTypes::Versus;
    std::optional<std::string> restrictToUserId;
    std::optional<std::string> restrictToGSID;
    bool allowUnpublished = false;
    int32_t cutoffDays = 0;
    std::vector<std::string> codeList;
    float lowerDifficultyBound = 0;  ///< Completion rate, 0 to 1.
    float upperDifficultyBound = 1;
    std::optional<std::string> searchTerms;
    InfoLineTypes infoLine1 = InfoLineTypes::Author;
    InfoLineTypes infoLine2 = InfoLineTypes::TimeSinceCreation;
    int32_t approvalStatusFilter = -1;  ///< -1 lists every status.
    bool hideAcknowledged = false;
    int32_t showMods = 0;  ///< 0 all levels, 1 only with modifiers, 2 only without.
};

/// "Versus", "Challenge" or "Any", as requests send a level type.
std::string_view LevelTypeName(LevelTypes type);

}  // namespace brambleton
