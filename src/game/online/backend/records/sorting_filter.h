#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/types/level_types.h"

namespace brambleton {

/// Which levels a level list asks for, and in what order.
struct SortingFilter {
    /// The first three are listed by the back end, the others on the device.
    enum class FilterTypes { Featured = 0, Trending = 1, Sorted = 2, Local = 3, Recent = 4, Favourites = 5 };

    bool IsSpecialFilterType() const { return filterType >= FilterTypes::Local; }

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
    int32_t approvalStatusFilter = -1;  ///< -1 lists every status.
    bool hideAcknowledged = false;
    int32_t showMods = 0;  ///< 0 all levels, 1 only with modifiers, 2 only without.
};

/// "Versus", "Challenge" or "Any", as requests send a level type.
std::string_view LevelTypeName(LevelTypes type);

}  // namespace brambleton
