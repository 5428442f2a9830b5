#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/online/backend/answers/gs_data.h"

namespace brambleton {

/// One leaderboard entry of a challenge level: a group of players and their time.
struct ChallengeTimeData {
    float time = 0;  ///< Seconds.
    std::vector<std::string> playerNames;
    std::vector<std::string> playerIds;
    /// Per player, the platform keys and that player's id on each.
    std::vector<GSData> platformIds;

    static ChallengeTimeData CreateFromGSDataRecord(const GSData& record);
    static std::vector<ChallengeTimeData> CreateListFromGSDataRecordList(const std::vector<GSData>& recordList);

    // A list as the host passes it to its clients: a JSON array of entries.

    /// None, with the reason logged, unless the text is an array of objects.
    static std::optional<std::vector<GSData>> CreateGSDataListFromJson(std::string_view json);
    static std::optional<std::vector<ChallengeTimeData>> CreateListFromJson(std::string_view json);
    static std::string GetJsonFromList(const std::vector<ChallengeTimeData>& list);
};

}  // namespace brambleton
