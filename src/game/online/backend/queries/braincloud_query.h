#pragma once

#include <memory>
#include <string>

#include "game/online/backend/queries/event_request_query.h"

namespace brambleton {

struct LogEventResponse;

/// A query whose operations run as cloud scripts of our back end, "events/" and the event key, through the
/// brainCloud manager. Levels and thumbnails go to the back end's file storage, and "updateLevelDoc" makes them a
/// shared level or its picture.
class BraincloudQuery : public EventRequestQuery {
public:
    explicit BraincloudQuery(bool debugOutput);
    ~BraincloudQuery() override;

    /// The setting "legacyLevelAuthorId": the one account whose levels a list finds by its older id.
    static std::string LegacyLevelAuthorId();

protected:
    /// With an empty "scriptData"; the handler hears the answer's "data", "response" object, or the failure's whole
    /// answer, which holds "error".
    void SendEvent(const std::string& eventKey, const EventAttributes& attributes, ResponseHandler handler) override;

    Routine DoUploadFileFromBytes(Bytes bytes, std::string filename, std::string contentType,
                                  uploadURLDelegate setUploadURL, uploadDataDelegate setUploadData,
                                  uploadErrorDelegate setUploadError, resultDataDelegate populateResultData) override;
    Routine doFileUpload(Bytes bytes, std::string filename, std::string contentType, std::string uploadURL) override;
    std::string getUploadIdFromResponse(const GSEventResponse& response) override;
    void startWaitingForUpload(ResponseHandler) override {}
    void doneWaitingForUpload(ResponseHandler) override {}
    void sendGetUploadUrlRequest(const EventData& uploadData, UploadUrlResponseHandler responseHandler) override;
    void sendGetLevelListRequest(const SortingFilter& sortingFilter, int fromIndex, int numDisplay,
                                 const GSRequestData& codeListObject, ResponseHandler responseHandler) override;
    void sendCreateMatchEvent(ResponseHandler responseHandler) override;
    void sendFreezeLobbyEvent(ResponseHandler responseHandler, const std::string& lobbyCode) override;
    void sendUnfreezeLobbyEvent(ResponseHandler responseHandler) override;
    void sendGetLobbyCodeEvent(ResponseHandler responseHandler) override;

private:
    /// What an upload's answers, which come between the routine's steps, leave for it.
    struct Upload;

    /// The adapted answer: "data", "response", or the whole answer when it has no "data".
    static GSEventResponse Adapt(const LogEventResponse& answer);

    std::string lastUploadId;
    /// Reads as expired once the query is gone, so that an upload's late answers find nobody.
    std::shared_ptr<BraincloudQuery*> alive;
};

}  // namespace brambleton
