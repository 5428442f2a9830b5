#pragma once

#include <string>

#include "game/online/backend/queries/event_request_query.h"

namespace brambleton {

/// A query whose operations go to the back end as event requests, each an event key with typed attributes, through
/// the manager of that form. A level or a thumbnail goes as a form post to an upload link that the back end gives,
/// whose answer is the upload-complete message. This form keeps no frozen lobby codes.
class RealGameSparksQuery : public EventRequestQuery {
public:
    explicit RealGameSparksQuery(bool debugOutput);
    ~RealGameSparksQuery() override;

    static constexpr float uploadTimeoutSeconds = 10;  ///< Unscaled.

protected:
    /// As ".LogEventRequest"; the handler hears the whole answer, which holds "error" when it failed.
    void SendEvent(const std::string& eventKey, const EventAttributes& attributes, ResponseHandler handler) override;

    Routine doFileUpload(Bytes bytes, std::string filename, std::string contentType, std::string uploadURL) override;
    std::string getUploadIdFromResponse(const GSEventResponse& response) override;
    void startWaitingForUpload(ResponseHandler onComplete) override;
    void doneWaitingForUpload(ResponseHandler onComplete) override;
    void sendGetUploadUrlRequest(const EventData& uploadData, UploadUrlResponseHandler responseHandler) override;
    void sendGetLevelListRequest(const SortingFilter& sortingFilter, int fromIndex, int numDisplay,
                                 const GSRequestData& codeListObject, ResponseHandler responseHandler) override;
    void sendCreateMatchEvent(ResponseHandler responseHandler) override;
    /// These three are not offered by this form: each throws.
    void sendFreezeLobbyEvent(ResponseHandler responseHandler, const std::string& lobbyCode) override;
    void sendUnfreezeLobbyEvent(ResponseHandler responseHandler) override;
    void sendGetLobbyCodeEvent(ResponseHandler responseHandler) override;

private:
    /// The handler that waits for this query's own upload-complete message; none while nothing waits.
    ResponseHandler uploadComplete;
};

}  // namespace brambleton
