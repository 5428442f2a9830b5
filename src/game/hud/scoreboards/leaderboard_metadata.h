#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brambleton {

/// What one submitted challenge time came to for its group, as the host's board worked it out from the back end's
/// answer; passed to the clients as JSON beside the two lists.
struct LeaderboardMetadata {
    bool newPersonalBestNoCoins = false;
    bool newPersonalBestAllCoins = false;
    float personalBestNoCoins = 0;  ///< Seconds; 0 for none.
    float personalBestAllCoins = 0;
    /// A new personal best that stands first in its list.
    bool newWorldRecordNoCoins = false;
    bool newWorldRecordAllCoins = false;
    int scoreIndexNoCoins = -1;  ///< The group's row in the list; -1 when it is not in it.
    int scoreIndexAllCoins = -1;

    std::string ToJsonString() const;
    /// None when the text is no object, or its flags are not booleans or its numbers not numbers; `why` says which.
    static std::optional<LeaderboardMetadata> FromJsonString(std::string_view json, std::string* why = nullptr);
};

}  // namespace brambleton
