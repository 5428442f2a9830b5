#pragma once

#include <string>
#include <vector>

#include "game/online/backend/queries/event_attributes.h"
#include "game/online/backend/queries/game_sparks_query.h"

namespace brambleton {

/// What both back-end forms' queries share: every operation is one event, a key with its attributes, that the form
/// sends its own way. The forms differ in the level list, the match creation, the frozen lobby codes and uploads.
class EventRequestQuery : public GameSparksQuery {
public:
    using GameSparksQuery::GameSparksQuery;

    /// The level list of the script form names the legacy author by "filterGSID"; the event form has no such
    /// attribute, and sends the code list after the age.
    static EventAttributes ScriptLevelList(const SortingFilter& filter, int fromIndex, int numDisplay,
                                           const GSRequestData& codeList, const std::string& legacyAuthorId);
    static EventAttributes EventLevelList(const SortingFilter& filter, int fromIndex, int numDisplay,
                                          const GSRequestData& codeList);
    /// Every entry of a simple request that an attribute can hold; the others are logged and left out.
    static EventAttributes SimpleRequest(const GSEventData& eventData);

protected:
    /// Sends the event; the handler hears its answer as the queries read it.
    virtual void SendEvent(const std::string& eventKey, const EventAttributes& attributes, ResponseHandler handler) = 0;

    void sendGetLevelUploadUrlRequest(const std::string& snapshotCode, bool incrementGetCount,
                                      ResponseHandler responseHandler) override;
    void sendNotifySnapshotPlayedRequest(const std::string& snapshotCode, ResponseHandler responseHandler) override;
    void sendGetLevelThumbnailUrlRequest(const std::string& snapshotCode, ResponseHandler responseHandler) override;
    void sendGetLevelPublishStatusRequest(const std::string& snapshotCode, ResponseHandler responseHandler) override;
    void sendCastLevelVoteRequest(const std::string& snapshotCode, int vote, ResponseHandler responseHandler) override;
    void sendGetMyLevelReportRequest(const std::string& snapshotCode, ResponseHandler responseHandler) override;
    void sendSubmitChallengeTimeRequest(const std::string& snapshotCode, const std::vector<std::string>& playerIds,
                                        const std::string& time, bool allCoins, bool noUpdate,
                                        ResponseHandler responseHandler) override;
    void sendGetMyLevelRatingRequest(const std::string& snapshotCode, ResponseHandler responseHandler) override;
    void sendGetChallengeTimesRequest(const std::string& snapshotCode, int numPlayers, int startIndex, int maxRecords,
                                      ResponseHandler responseHandler) override;
    void sendGetLevelInfoRequest(const GSRequestData& codeListObject, ResponseHandler responseHandler) override;
    void sendAdminGetLevelReportsRequest(const std::string& code, ResponseHandler responseHandler) override;
    void sendSimpleRequest(const std::string& eventKey, const EventData& eventData,
                           ResponseHandler responseHandler) override;
    void sendGetLobbyListRequest(const std::string& version, const GSRequestData& filters,
                                 ResponseHandler responseHandler) override;
    void sendGetLobbyDataRequest(const std::string& matchID, bool useCode, bool reserveSlot,
                                 ResponseHandler responseHandler) override;
    void sendSetLobbyDataRequest(const std::string& matchID, const GSRequestData& matchData,
                                 ResponseHandler responseHandler) override;
    void sendSetLobbyHeartbeatRequest(ResponseHandler responseHandler) override;
};

}  // namespace brambleton
