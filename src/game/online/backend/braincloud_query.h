/*
 * Overrides the request hooks of `GameSparksQuery`. Each send method calls `Pending()` and then,
 * if it was given a handler, passes it a default-constructed answer within the same call. The
 * handler therefore runs before the send method returns, and whatever it reads must be set up
 * before sending. Such an answer wraps an empty map, so `HasErrors()` is false and `ScriptData()`
 * is null, and a handler has to cope with absent data.
 */
#pragma once

#include "engine/system/pending.h"
#include "game/online/backend/game_sparks_query.h"

namespace brambleton {

/// A query whose operations run as cloud events of our back end.
class BraincloudQuery : public GameSparksQuery {
public:
    explicit BraincloudQuery(bool debugOutput) : GameSparksQuery(debugOutput) { Pending(); }

protected:
    void sendGetLevelUploadUrlRequest(const std::string& /*snapshotCode*/, bool /*incrementGetCount*/,
                                      ResponseHandler responseHandler) override {
        Pending();
        // The handler is optional, so it is tested before the call, here and in the other send
        // methods.
        if (responseHandler) responseHandler({});
    }
    void sendNotifySnapshotPlayedRequest(const std::string& /*snapshotCode*/,
                                         ResponseHandler responseHandler) override {
        Pending();
        if (responseHandler) responseHandler({});
    }
    // A coroutine through its `co_return`, though it waits for nothing. The arguments are taken by
    // value so that the coroutine's frame owns them; references could dangle once a routine with
    // this signature suspends.
    Routine doFileUpload(Bytes /*bytes*/, std::string /*filename*/, std::string /*contentType*/,
                         std::string /*uploadURL*/) override {
        Pending();
        co_return;
    }
    std::string getUploadIdFromResponse(const GSEventResponse& /*response*/) override {
        Pending();
        return {};
    }
    void startWaitingForUpload(ResponseHandler /*onComplete*/) override { Pending(); }
    void doneWaitingForUpload(ResponseHandler /*onComplete*/) override { Pending(); }
    // Answers through `UploadUrlResponseHandler`, where the other requests use `ResponseHandler`.
    void sendGetUploadUrlRequest(const EventData& /*uploadData*/, UploadUrlResponseHandler responseHandler) override {
        Pending();
        if (responseHandler) responseHandler({});
    }
    void sendGetLevelThumbnailUrlRequest(const std::string& /*snapshotCode*/,
                                         ResponseHandler responseHandler) override {
        Pending();
        if (responseHandler) responseHandler({});
    }
    void sendGetLevelListRequest(const SortingFilter& /*sortingFilter*/, int /*fromIndex*/, int /*numDisplay*/,
                                 const GSRequestData& /*codeListObject*/, ResponseHandler responseHandler) override {
        Pending();
        if (responseHandler) responseHandler({});
    }
    void sendGetLevelPublishStatusRequest(const std::string& /*snapshotCode*/,
                                          ResponseHandler responseHandler) override {
        Pending();
        if (responseHandler) responseHandler({});
    }
    void sendCastLevelVoteRequest(const std::string& /*snapshotCode*/, int /*vote*/,
                                  ResponseHandler responseHandler) override {
        Pending();
        if (responseHandler) responseHandler({});
    }
    void sendGetMyLevelReportRequest(const std::string& /*snapshotCode*/, ResponseHandler responseHandler) override {
        Pending();
        if (responseHandler) responseHandler({});
    }
    void sendSubmitChallengeTimeRequest(const std::string& /*snapshotCode*/,
                                        const std::vector<std::string>& /*playerIds*/, const std::string& /*time*/,
                                        bool /*allCoins*/, bool /*noUpdate*/,
                                        ResponseHandler responseHandler) override {
        Pending();
        if (responseHandler) responseHandler({});
    }
    void sendGetMyLevelRatingRequest(const std::string& /*snapshotCode*/, ResponseHandler responseHandler) override {
        Pending();
        if (responseHandler) responseHandler({});
    }
    void sendGetChallengeTimesRequest(const std::string& /*snapshotCode*/, int /*numPlayers*/, int /*startIndex*/,
                                      int /*maxRecords*/, ResponseHandler responseHandler) override {
        Pending();
        if (responseHandler) responseHandler({});
    }
    void sendGetLevelInfoRequest(const GSRequestData& /*codeListObject*/, ResponseHandler responseHandler) override {
        Pending();
        if (responseHandler) responseHandler({});
    }
    void sendAdminGetLevelReportsRequest(const std::string& /*code*/, ResponseHandler responseHandler) override {
        Pending();
        if (responseHandler) responseHandler({});
    }
    void sendSimpleRequest(const std::string& /*eventKey*/, const EventData& /*eventData*/,
                           ResponseHandler responseHandler) override {
        Pending();
        if (responseHandler) responseHandler({});
    }
    void sendGetLobbyListRequest(const std::string& /*version*/, const GSRequestData& /*filters*/,
                                 ResponseHandler responseHandler) override {
        Pending();
        if (responseHandler) responseHandler({});
    }
    void sendGetLobbyDataRequest(const std::string& /*matchID*/, bool /*useCode*/, bool /*reserveSlot*/,
                                 ResponseHandler responseHandler) override {
        Pending();
        if (responseHandler) responseHandler({});
    }
    void sendCreateMatchEvent(ResponseHandler responseHandler) override {
        Pending();
        if (responseHandler) responseHandler({});
    }
    // The handler comes before the lobby code here, while the other requests that take arguments
    // have it last.
    void sendFreezeLobbyEvent(ResponseHandler responseHandler, const std::string& /*lobbyCode*/) override {
        Pending();
        if (responseHandler) responseHandler({});
    }
    void sendUnfreezeLobbyEvent(ResponseHandler responseHandler) override {
        Pending();
        if (responseHandler) responseHandler({});
    }
    void sendGetLobbyCodeEvent(ResponseHandler responseHandler) override {
        Pending();
        if (responseHandler) responseHandler({});
    }
    void sendSetLobbyDataRequest(const std::string& /*matchID*/, const GSRequestData& /*matchData*/,
                                 ResponseHandler responseHandler) override {
        Pending();
        if (responseHandler) responseHandler({});
    }
    void sendSetLobbyHeartbeatRequest(ResponseHandler responseHandler) override {
        Pending();
        if (responseHandler) responseHandler({});
    }
};

}  // namespace brambleton
