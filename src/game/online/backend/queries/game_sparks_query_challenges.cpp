/*
 * Sends challenge times, attempts, user reports and lobby operations to the backend. A query that
 * handles an answer here pairs a send lambda with an answer handler, wraps both with Ask or
 * AskAboutCode and passes the resulting routine to Start with a display name. The challenge
 * queries and the heartbeat read the answer themselves and write to the shared members ResultData
 * and error, while the other lobby queries hand the caller's callback over as the handler.
 * Attempts and user reports go through SendSimpleRequest instead. SetLobbyData and
 * SetLobbyHeartbeat must purge older queries of their tag, start, and then claim the tag, in that
 * order.
 */
#include "engine/system/log.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/queries/game_sparks_query_answers.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/gamesparks_matchmaker.h"
#include "game/online/matchmaking/matchmaking_lobby.h"
#include "game/online/matchmaking/relay_constants.h"

namespace brambleton {

namespace {

constexpr std::string_view waitingPrefix = "Timeout while waiting for response (";

// Does nothing when there is no manager instance, so callers need no check of their own.
void InvalidateTagged(GameSparksQuery::UniqueQueryTag tag) {
    if (GameSparksManager* manager = GameSparksManager::Instance()) manager->InvalidateExistingQueries(tag);
}

}  // namespace

// The send lambda gets the sanitized code from AskAboutCode, and the read lambda turns the answer
// into two record lists and four values about best times.
void GameSparksQuery::SubmitChallengeTime(std::string code, std::vector<std::string> playerIds, float time,
                                          bool allCoins, bool noUpdate) {
    // Built before playerIds and code are moved from further down; the count and the code would
    // otherwise be read from emptied objects.
    std::string displayName =
        fmt::format("Submit level time ({}, {} players, {} s)", GetFormattedSnapshotCode(code), playerIds.size(), time);
    auto send = [this, playerIds = std::move(playerIds), time, allCoins, noUpdate](const std::string& sanitized,
                                                                                   ResponseHandler handler) {
        // The time travels as text in its shortest exact form, so 61.5 is sent as "61.5".
        sendSubmitChallengeTimeRequest(sanitized, playerIds, fmt::format("{}", time), allCoins, noUpdate,
                                       std::move(handler));
    };
    auto read = [this](const GSEventResponse& response) {
        if (response.HasErrors()) {
            error = "Error in SubmitChallengeTime response: " + response.JSONString();
            return;
        }
        const std::shared_ptr<GSData> scriptData = response.ScriptData();
        if (!scriptData) {
            error = "SubmitChallengeTime had no scriptData";
            return;
        }
        // The mere presence of the key counts as a failure here, even with an empty text.
        // ReadScriptData lets an empty "error" pass, so swapping it in would change which answers
        // are refused.
        if (scriptData->ContainsKey("error")) {
            error = "Error submitting times: " + scriptData->GetString("error").value_or("");
            return;
        }
        // From here on ResultData has a value even if a list turns out to be missing. With
        // "recordsAllCoins" absent, the map holds "recordsNoCoins" and none of the best values,
        // and error is set, so readers must look at error first.
        ResultMap& result = ResultData.emplace();
        // Both lists must be there; what is filled before one is found missing stays.
        for (const char* key : {"recordsNoCoins", "recordsAllCoins"}) {
            std::optional<std::vector<GSData>> records = scriptData->GetGSDataList(key);
            if (!records) {
                error = fmt::format("Exception while populating ResultData: no list of records under \"{}\"\n{}", key,
                                    "at GameSparksQuery::SubmitChallengeTime");
                return;
            }
            result[key] = ChallengeTimeData::CreateListFromGSDataRecordList(*records);
        }
        // Absent values read as false or 0, which can't be told apart from a false or 0 that the
        // backend really sent.
        result["newBestNoCoins"] = scriptData->GetBoolean("newBestNoCoins").value_or(false);
        result["newBestAllCoins"] = scriptData->GetBoolean("newBestAllCoins").value_or(false);
        result["bestNoCoins"] = scriptData->GetFloat("bestNoCoins").value_or(0.0f);
        result["bestAllCoins"] = scriptData->GetFloat("bestAllCoins").value_or(0.0f);
    };
    // Made in a statement of its own because code is moved into the call below, and the order in
    // which call arguments are evaluated is not fixed.
    std::string badCode = "Supplied snapshot code seems invalid (" + code + ")";
    Start(AskAboutCode(std::move(code), std::move(badCode), std::move(send), std::move(read),
                       "Timeout while submitting challenge time ("),
          std::move(displayName));
}

// Asks for a range of records and passes the three numbers on unchanged; no range check is made
// here.
void GameSparksQuery::GetChallengeTimes(std::string code, int numPlayers, int startIndex, int maxRecords) {
    std::string displayName = "Get challenge times (" + GetFormattedSnapshotCode(code) + ")";
    auto send = [this, numPlayers, startIndex, maxRecords](const std::string& sanitized, ResponseHandler handler) {
        sendGetChallengeTimesRequest(sanitized, numPlayers, startIndex, maxRecords, std::move(handler));
    };
    auto read = [this](const GSEventResponse& response) {
        // With the empty text, an answer without script data ends quietly: neither error nor
        // ResultData is set by this reader. Callers must allow for a query that has no error and
        // no result.
        const std::shared_ptr<GSData> scriptData = ReadScriptData(response, "GetChallengeTimes", "", error);
        if (!scriptData) return;
        ResultMap& result = ResultData.emplace();
        // A list, a record or a name list that the answer lacks is left out of the result.
        for (const char* key : {"recordsNoCoins", "recordsAllCoins"}) {
            // A list that is present but empty is still stored, so a missing key and an empty list
            // remain distinct for the caller.
            if (auto records = scriptData->GetGSDataList(key)) {
                result[key] = ChallengeTimeData::CreateListFromGSDataRecordList(*records);
            }
        }
        for (const char* key : {"personalRecordNoCoins", "personalRecordAllCoins"}) {
            if (auto record = scriptData->GetGSData(key))
                result[key] = ChallengeTimeData::CreateFromGSDataRecord(*record);
        }
        // The result uses other key names than the answer: "firstClearPlayerNames" becomes
        // "firstClearNameList", and the two id lists are renamed in the same way. Look them up in
        // ResultData by the new names.
        if (auto names = scriptData->GetStringList("firstClearPlayerNames")) result["firstClearNameList"] = *names;
        if (auto ids = scriptData->GetStringList("firstClearPlayerIds")) result["firstClearIdList"] = *ids;
        if (auto platformIds = scriptData->GetGSDataList("firstClearPlayerPlatformIds")) {
            result["firstClearPlatformIdList"] = *platformIds;
        }
    };
    std::string badCode = "Supplied snapshot code seems invalid (" + code + ")";
    Start(AskAboutCode(std::move(code), std::move(badCode), std::move(send), std::move(read),
                       "Timeout while retrieving challenge times ("),
          std::move(displayName));
}

// The code is passed on as given, without SanitizeSnapshotCode, and the success flag is sent as 1
// or 0.
void GameSparksQuery::AddChallengeAttempt(std::string code, std::vector<std::string> playerIds, bool successful,
                                          int secondsInLevel) {
    SendSimpleRequest("addAttempt",
                      {{"code", std::move(code)},
                       {"playerIds", std::move(playerIds)},
                       {"successful", successful ? 1 : 0},
                       {"secondsInLevel", secondsInLevel}},
                      false);
}

// Optional fields that are unset become empty texts, so the request carries all six keys whatever
// the player filled in.
void GameSparksQuery::SubmitUserReport(ReportInformation reportInformation) {
    SendSimpleRequest("SubmitUserReport",
                      {{"reporterID", reportInformation.reporterGSID},
                       {"reportedID", reportInformation.reportedGSID},
                       {"reportReason", static_cast<int>(reportInformation.reportReason)},
                       {"reportComments", reportInformation.reportComments.value_or("")},
                       {"reportChatLog", reportInformation.reportChatlog.value_or("")},
                       {"reportLevelCode", reportInformation.reportLevelCode.value_or("")}},
                      false);
    // Assigned after SendSimpleRequest, so this text replaces a name given during that call.
    name = "Submit report for user " + reportInformation.reportedUsername;
}

// An index of -1 means no region filter. With three regions, 0 to 2 add that region's id, while 3
// or -2 logs a warning and leaves the region out, which widens the search instead of failing it.
void GameSparksQuery::GetLobbyList(std::string version, int regionFilterIndex, SocialPlatform platform,
                                   bool disallowCrossplay, LobbyCallback callback) {
    GSRequestData filters;
    if (regionFilterIndex != -1) {
        const auto& regions = RelayConstants::availableRegions;
        // Both bounds are tested as int before the index is used; the cast avoids comparing a
        // signed index with an unsigned size.
        if (regionFilterIndex >= 0 && regionFilterIndex < static_cast<int>(regions.size())) {
            filters.AddString(std::string(MatchmakingLobby::data_relayLobbyRegion), regions[regionFilterIndex]->id);
        } else {
            Log::Warning("No relay region has the index {}; searching every region", regionFilterIndex);
        }
    }
    filters.AddString(std::string(MatchmakingLobby::data_lobbyPlatform),
                      GamesparksMatchmaker::GetLobbyPlatformString(platform));
    filters.AddString("useNewCrossplayRestrictions", "1");
    filters.AddString(std::string(MatchmakingLobby::data_disallowCrossplay), disallowCrossplay ? "1" : "0");
    // The filters are moved into the lambda, so whatever is to be filtered on must be added above
    // this point.
    auto send = [this, version = std::move(version), filters = std::move(filters)](ResponseHandler handler) {
        sendGetLobbyListRequest(version, filters, std::move(handler));
    };
    // The callback stands where other queries put a read lambda. This method therefore interprets
    // no answer and writes neither ResultData nor error itself.
    Start(Ask(std::move(send), std::move(callback), std::string(waitingPrefix)),
          fmt::format("Get Lobby List ({})", regionFilterIndex));
}

// The matchID argument holds a lobby code when useCode is true and a match ID otherwise; the flag
// goes along with the request to tell the two apart.
void GameSparksQuery::GetLobbyData(std::string matchID, bool useCode, LobbyCallback callback, bool reserveSlot) {
    // Must come before the lambda below, which moves matchID away.
    std::string displayName =
        useCode ? "Get Lobby Data (Lobby Code: " + matchID + ")" : "Get Lobby Data (Match ID: " + matchID + ")";
    auto send = [this, matchID = std::move(matchID), useCode, reserveSlot](ResponseHandler handler) {
        sendGetLobbyDataRequest(matchID, useCode, reserveSlot, std::move(handler));
    };
    Start(Ask(std::move(send), std::move(callback), std::string(waitingPrefix)), std::move(displayName));
}

void GameSparksQuery::CreateMatch(LobbyCallback callback) {
    auto send = [this](ResponseHandler handler) { sendCreateMatchEvent(std::move(handler)); };
    Start(Ask(std::move(send), std::move(callback), std::string(waitingPrefix)), "Create Match");
}

void GameSparksQuery::GetFrozenLobbyCode(LobbyCallback callback) {
    auto send = [this](ResponseHandler handler) { sendGetLobbyCodeEvent(std::move(handler)); };
    Start(Ask(std::move(send), std::move(callback), std::string(waitingPrefix)), "Get Frozen Lobby Code");
}

void GameSparksQuery::FreezeLobbyCode(LobbyCallback callback, std::string lobbyCode) {
    // The lambda owns its lobbyCode, so the text stays valid for as long as the send step is kept.
    auto send = [this, lobbyCode = std::move(lobbyCode)](ResponseHandler handler) {
        sendFreezeLobbyEvent(std::move(handler), lobbyCode);
    };
    Start(Ask(std::move(send), std::move(callback), std::string(waitingPrefix)), "Freeze Lobby Code");
}

void GameSparksQuery::UnfreezeLobbyCode(LobbyCallback callback) {
    auto send = [this](ResponseHandler handler) { sendUnfreezeLobbyEvent(std::move(handler)); };
    Start(Ask(std::move(send), std::move(callback), std::string(waitingPrefix)), "Unfreeze Lobby Code");
}

// Replaces earlier lobby writes: queries already holding the SetLobbyData tag are invalidated
// before the new one starts.
void GameSparksQuery::SetLobbyData(std::string matchID, GSRequestData matchData, LobbyCallback callback) {
    // This query is still untagged while the older writes are purged, so it survives.
    InvalidateTagged(UniqueQueryTag::SetLobbyData);
    std::string displayName = "Set Lobby Data for lobby " + matchID;
    auto send = [this, matchID = std::move(matchID), matchData = std::move(matchData)](ResponseHandler handler) {
        sendSetLobbyDataRequest(matchID, matchData, std::move(handler));
    };
    Start(Ask(std::move(send), std::move(callback), std::string(waitingPrefix)), std::move(displayName));
    // From now on the next SetLobbyData call will find this query by its tag and purge it.
    // Claiming the tag before the purge above would make the query one of its own targets.
    ClaimTag(UniqueQueryTag::SetLobbyData);
}

// Follows the same purge, start and claim order as SetLobbyData but under its own tag, so
// heartbeats and data writes don't cancel each other.
void GameSparksQuery::SetLobbyHeartbeat() {
    InvalidateTagged(UniqueQueryTag::SetHeartbeat);
    auto send = [this](ResponseHandler handler) { sendSetLobbyHeartbeatRequest(std::move(handler)); };
    auto read = [this](const GSEventResponse& response) {
        // Success leaves no result behind; callers learn of it by the absence of an error.
        if (!response.HasErrors()) return;
        const std::shared_ptr<GSData> errors = response.Errors();
        // Prefers the errors object and falls back to the whole answer when that object is null,
        // so the log line has some text either way.
        const std::string text = errors ? errors->JSON() : response.JSONString();
        Log::Error("Problem setting lobby heartbeat: {}", text);
        // A heartbeat that was refused must not count as written.
        error = "Problem setting lobby heartbeat: " + text;
    };
    Start(Ask(std::move(send), std::move(read), std::string(waitingPrefix)), "Set Lobby Heartbeat");
    ClaimTag(UniqueQueryTag::SetHeartbeat);
}

}  // namespace brambleton
