/*
 * Converts challenge times between back-end records, JSON text and ChallengeTimeData. Reading goes
 * from text to GSData records and then to entries, and writing builds the JSON tree directly.
 * Broken JSON structure fails the whole list, while fields missing from a record fall back to
 * defaults.
 */
#include "game/online/backend/records/challenge_time_data.h"

#include <memory>

#include "engine/system/log.h"
#include "game/online/backend/requests/bcgs_json.h"

namespace brambleton {

// No record is refused: a time that cannot be had becomes 0, and a missing list becomes an empty
// one.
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

// All or nothing: in [{"time": 1.5}, 3] the second entry is no object, so the first is discarded
// too. An empty array is valid and gives an empty list, not nullopt.
std::optional<std::vector<GSData>> ChallengeTimeData::CreateGSDataListFromJson(std::string_view json) {
    const auto fail = [](std::string_view why) {
        Log::Error(
            "Exception while converting JSON to GS data list: {}\nat ChallengeTimeData::CreateGSDataListFromJson", why);
        return std::nullopt;
    };
    const BCGSValue value = BCGSJson::From(json);
    const auto* list = value.As<std::shared_ptr<BCGSList>>();
    // Two checks, because the value may hold another type, or a list pointer that is itself null.
    if (!list || !*list) return fail("the text is no JSON array");
    std::vector<GSData> records;
    records.reserve((*list)->size());
    for (const BCGSValue& element : **list) {
        const auto* map = element.As<std::shared_ptr<BCGSMap>>();
        if (!map || !*map) return fail("an entry of the array is no JSON object");
        records.emplace_back(*map);
    }
    return records;
}

std::optional<std::vector<ChallengeTimeData>> ChallengeTimeData::CreateListFromJson(std::string_view json) {
    std::optional<std::vector<GSData>> records = CreateGSDataListFromJson(json);
    // Passes the failure on, so that callers can tell unreadable text from a list without entries.
    if (!records) return std::nullopt;
    return CreateListFromGSDataRecordList(*records);
}

// The keys must stay the same as those in CreateFromGSDataRecord, or the written text could not be
// read back in full.
std::string ChallengeTimeData::GetJsonFromList(const std::vector<ChallengeTimeData>& list) {
    auto entries = std::make_shared<BCGSList>();
    for (const ChallengeTimeData& entry : list) {
        auto record = std::make_shared<BCGSMap>();
        record->Set("time", entry.time);
        record->Set("playerIds", std::make_shared<std::vector<std::string>>(entry.playerIds));
        record->Set("playerNames", std::make_shared<std::vector<std::string>>(entry.playerNames));
        // Platform IDs are objects, not strings, so they go into a list of maps.
        auto platforms = std::make_shared<BCGSList>();
        for (const GSData& platform : entry.platformIds) platforms->emplace_back(platform.BaseData());
        record->Set("platformIds", std::move(platforms));
        entries->emplace_back(std::move(record));
    }
    return BCGSJson::To(BCGSValue(std::move(entries)));
}

}  // namespace brambleton
