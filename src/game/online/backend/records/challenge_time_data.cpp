#include "game/online/backend/records/challenge_time_data.h"

namespace brambleton {

ChallengeTimeData ChallengeTimeData::CreateFromGSDataRecord(const GSData& record) {
    ChallengeTimeData entry;
    entry.time = record.GetFloat("time").value_or(0);
    entry.playerNames = record.GetStringList("playerNames").value_or(std::vector<std::string>{});
    entry.playerIds = record.GetStringList("playerIds").value_or(std::vector<std::string>{});
    entry.platformIds = record.GetGSDataList("platformIds").value_or(std::vector<GSData>{});
    return entry;
}

std::vector<ChallengeTimeData> ChallengeTimeData::CreateListFromGSDataRecordList(
    const std::vector<GSData>& recordList) {
    std::vector<ChallengeTimeData> entries;
    entries.reserve(recordList.size());
    for (const GSData& record : recordList) entries.push_back(CreateFromGSDataRecord(record));
    return entries;
}

}  // namespace brambleton
