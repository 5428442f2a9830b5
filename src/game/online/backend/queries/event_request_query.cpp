/*
 * Builds the attributes of back-end events and hands them with the event's key to SendEvent, which
 * a derived class implements. Level list filters go through shared helpers that append to one
 * EventAttributes, so the order of the helper calls is the order of the attributes. The two level
 * list builders and SimpleRequest only return attributes, while the send methods also pass the
 * response handler on by move. Nothing here waits for an answer or checks a level code.
 */
#include "game/online/backend/queries/event_request_query.h"

#include <fmt/format.h>

#include "engine/system/log.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/online/backend/records/sorting_filter.h"

namespace brambleton {
namespace {

int64_t UploadLevelVersion() {
    // Read anew at each call, so a request carries the version that the settings hold when it is
    // built.
    return GameSettings::GetInstance().UploadLevelVersion;
}

/// With a decimal point whatever the player's language, as the back end reads it.
std::string DecimalText(float value) {
    // The plain {} of fmt takes no locale, so 2.5 gives "2.5" and not "2,5".
    return fmt::format("{}", value);
}

// Starts the attributes of an event that names its level by "code". The returned object has a map
// of its own, so a caller may go on adding to it, as sendSubmitChallengeTimeRequest does.
EventAttributes Code(const std::string& code) {
    EventAttributes attributes;
    attributes.Text("code", code);
    return attributes;
}

/// The attributes that both forms' level lists begin with, up to the age.
EventAttributes LevelListStart(const SortingFilter& filter, int fromIndex, int numDisplay) {
    EventAttributes attributes;
    attributes.Number("filterType", static_cast<int>(filter.filterType))
        .Text("sortBy", filter.sortBy)
        .Flag("descending", filter.descending)
        .Number("startIndex", fromIndex)
        .Number("numRecords", numDisplay)
        .Text("levelType", std::string(LevelTypeName(filter.levelType)))
        .Flag("allowUnpublished", filter.allowUnpublished)
        .Number("cutoffDays", filter.cutoffDays);
    return attributes;
}

// Appends the filters from the difficulty bounds to the mods as one block, which the two level
// lists place differently: ScriptLevelList before the code list, EventLevelList after it. The
// bounds are fractional and EventAttributes has no setter for such numbers, so they travel as
// text.
void AddDifficultyToMods(EventAttributes& attributes, const SortingFilter& filter) {
    attributes.Text("lowerDifficultyBound", DecimalText(filter.lowerDifficultyBound))
        .Text("upperDifficultyBound", DecimalText(filter.upperDifficultyBound))
        .Flag("hideAcknowledged", filter.hideAcknowledged)
        .Number("approvalFilter", filter.approvalStatusFilter)
        .Number("maxLevelVersion", UploadLevelVersion())
        .Number("hasMods", filter.showMods);
}

void AddSearchTerms(EventAttributes& attributes, const SortingFilter& filter) {
    // A search text of one character is dropped like an empty or absent one: "a" adds no
    // attribute, "ab" does. The key is then left out altogether, not sent with empty text.
    if (filter.searchTerms && filter.searchTerms->size() > 1) attributes.Text("searchTerms", *filter.searchTerms);
}

}  // namespace

EventAttributes EventRequestQuery::ScriptLevelList(const SortingFilter& filter, int fromIndex, int numDisplay,
                                                   const GSRequestData& codeList, const std::string& legacyAuthorId) {
    EventAttributes attributes = LevelListStart(filter, fromIndex, numDisplay);
    AddDifficultyToMods(attributes, filter);
    attributes.Object("codeList", codeList);
    AddSearchTerms(attributes, filter);
    const std::string user = filter.restrictToUserId.value_or("");
    // The author is named by one of two attributes, and the other is empty. With the
    // legacyAuthorId "L1", a filter for user "L1" sends an empty filterUserId and restrictToGSID
    // as filterGSID; a filter for user "U2" sends "U2" and an empty filterGSID. The empty check
    // matters when both ids are empty: without it, a list with no author filter would count as
    // legacy and could send a restrictToGSID.
    const bool legacy = !user.empty() && user == legacyAuthorId;
    attributes.Text("filterUserId", legacy ? "" : user)
        .Text("filterGSID", legacy ? filter.restrictToGSID.value_or("") : "");
    return attributes;
}

EventAttributes EventRequestQuery::EventLevelList(const SortingFilter& filter, int fromIndex, int numDisplay,
                                                  const GSRequestData& codeList) {
    EventAttributes attributes = LevelListStart(filter, fromIndex, numDisplay);
    attributes.Object("codeList", codeList);
    AddDifficultyToMods(attributes, filter);
    AddSearchTerms(attributes, filter);
    // Sent also when no author is set, then as empty text. Any id goes out as it stands, with no
    // legacy case.
    attributes.Text("filterUserId", filter.restrictToUserId.value_or(""));
    return attributes;
}

EventAttributes EventRequestQuery::SimpleRequest(const GSEventData& eventData) {
    EventAttributes attributes;
    for (const auto& [key, value] : eventData) {
        // Add leaves the attributes as they were when it returns false, so an unsupported value
        // costs its own entry and not the whole request.
        if (!attributes.Add(key, value)) Log::Error("Unknown type fed to Simple Request ({})", KindName(value));
    }
    return attributes;
}

void EventRequestQuery::sendGetLevelUploadUrlRequest(const std::string& snapshotCode, bool incrementGetCount,
                                                     ResponseHandler responseHandler) {
    EventAttributes attributes = Code(snapshotCode);
    attributes.Flag("incrementGetCount", incrementGetCount).Number("maxLevelVersion", UploadLevelVersion());
    SendEvent("getleveluploadurl", attributes, std::move(responseHandler));
}

void EventRequestQuery::sendNotifySnapshotPlayedRequest(const std::string& snapshotCode,
                                                        ResponseHandler responseHandler) {
    SendEvent("notifysnapshotplayed", Code(snapshotCode), std::move(responseHandler));
}

void EventRequestQuery::sendGetLevelThumbnailUrlRequest(const std::string& snapshotCode,
                                                        ResponseHandler responseHandler) {
    SendEvent("getlevelthumbnailurl", Code(snapshotCode), std::move(responseHandler));
}

void EventRequestQuery::sendGetLevelPublishStatusRequest(const std::string& snapshotCode,
                                                         ResponseHandler responseHandler) {
    SendEvent("getLevelPublishStatus", Code(snapshotCode), std::move(responseHandler));
}

void EventRequestQuery::sendCastLevelVoteRequest(const std::string& snapshotCode, int vote,
                                                 ResponseHandler responseHandler) {
    // This event names the level by "levelCode", so Code, which writes "code", does not fit.
    EventAttributes attributes;
    attributes.Text("levelCode", snapshotCode).Number("vote", vote);
    SendEvent("CastLevelVote", attributes, std::move(responseHandler));
}

void EventRequestQuery::sendGetMyLevelReportRequest(const std::string& snapshotCode, ResponseHandler responseHandler) {
    SendEvent("getMyLevelReport", Code(snapshotCode), std::move(responseHandler));
}

void EventRequestQuery::sendSubmitChallengeTimeRequest(const std::string& snapshotCode,
                                                       const std::vector<std::string>& playerIds,
                                                       const std::string& time, bool allCoins, bool noUpdate,
                                                       ResponseHandler responseHandler) {
    EventAttributes attributes = Code(snapshotCode);
    // The player ids are copied into the attribute's own vector, so the caller's list need not
    // outlive the call. The time is text already and is not reformatted.
    attributes.Texts("playerIds", playerIds).Text("time", time).Flag("allCoins", allCoins).Flag("noUpdate", noUpdate);
    SendEvent("submitChallengeTime", attributes, std::move(responseHandler));
}

void EventRequestQuery::sendGetMyLevelRatingRequest(const std::string& snapshotCode, ResponseHandler responseHandler) {
    SendEvent("getMyLevelRating", Code(snapshotCode), std::move(responseHandler));
}

void EventRequestQuery::sendGetChallengeTimesRequest(const std::string& snapshotCode, int numPlayers, int startIndex,
                                                     int maxRecords, ResponseHandler responseHandler) {
    EventAttributes attributes = Code(snapshotCode);
    attributes.Number("numPlayers", numPlayers).Number("startIndex", startIndex).Number("maxRecords", maxRecords);
    SendEvent("getChallengeTimes", attributes, std::move(responseHandler));
}

void EventRequestQuery::sendGetLevelInfoRequest(const GSRequestData& codeListObject, ResponseHandler responseHandler) {
    EventAttributes attributes;
    attributes.Object("codeList", codeListObject);
    SendEvent("getLevelInfo", attributes, std::move(responseHandler));
}

void EventRequestQuery::sendAdminGetLevelReportsRequest(const std::string& code, ResponseHandler responseHandler) {
    SendEvent("adminGetLevelReports", Code(code), std::move(responseHandler));
}

void EventRequestQuery::sendSimpleRequest(const std::string& eventKey, const EventData& eventData,
                                          ResponseHandler responseHandler) {
    SendEvent(eventKey, SimpleRequest(eventData), std::move(responseHandler));
}

void EventRequestQuery::sendGetLobbyListRequest(const std::string& version, const GSRequestData& filters,
                                                ResponseHandler responseHandler) {
    EventAttributes attributes;
    attributes.Text("version", version).Object("filters", filters);
    SendEvent("getLobbyList", attributes, std::move(responseHandler));
}

void EventRequestQuery::sendGetLobbyDataRequest(const std::string& matchID, bool useCode, bool reserveSlot,
                                                ResponseHandler responseHandler) {
    EventAttributes attributes;
    // The id goes out under the same key whether it is a match id or a lobby code; useCode is what
    // tells them apart.
    attributes.Text("matchID", matchID).Flag("useCode", useCode).Flag("reserveSlot", reserveSlot);
    SendEvent("getLobbyData", attributes, std::move(responseHandler));
}

void EventRequestQuery::sendSetLobbyDataRequest(const std::string& matchID, const GSRequestData& matchData,
                                                ResponseHandler responseHandler) {
    EventAttributes attributes;
    attributes.Text("matchID", matchID).Object("matchData", matchData);
    SendEvent("setLobbyData", attributes, std::move(responseHandler));
}

void EventRequestQuery::sendSetLobbyHeartbeatRequest(ResponseHandler responseHandler) {
    // An event without attributes still has a map, an empty one, because EventAttributes creates
    // it on construction. SendEvent thus gets a Map() that is not null.
    SendEvent("setLobbyHeartbeat", EventAttributes(), std::move(responseHandler));
}

}  // namespace brambleton
