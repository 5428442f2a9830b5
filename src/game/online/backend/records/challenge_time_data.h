#pragma once

#include <string>
#include <vector>

#include "game/online/backend/gs_data.h"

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
};

}  // namespace brambleton
