/*
 * Turns each operation of the query into a BCGSMap form, marked by its "@class", and sends it
 * through RealGameSparksManager, whose answer is wrapped in a response for the caller's handler.
 * Uploads need two exchanges: a form that asks for the link, then an HTTP form post to it. The
 * post's reply serves as the completion message, so doFileUpload itself calls the handler that
 * startWaitingForUpload stored.
 */
#include "game/online/backend/queries/real_game_sparks_query.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/scene/frame/time.h"
#include "game/online/backend/requests/bcgs_data.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/online/backend/session/real_game_sparks_manager.h"
#include "game/online/http/http_client.h"

namespace brambleton {
namespace {

/// What the form post's own failure says: no answer, or an answer that refuses the file.
std::string TransferError(const HttpRequest& transfer) {
    // The transfer's own error goes first, since without an answer the status says nothing useful.
    // Otherwise a status outside 200 to 299 is a failure: 404 with the text "Not Found" becomes
    // "HTTP 404: Not Found".
    if (!transfer.Error().empty()) return transfer.Error();
    if (transfer.Status() < 200 || transfer.Status() >= 300) {
        return fmt::format("HTTP {}: {}", transfer.Status(), transfer.Text());
    }
    // An empty text means success, which doFileUpload relies on.
    return "";
}

std::shared_ptr<BCGSMap> EventForm(std::string_view kind) {
    auto request = std::make_shared<BCGSMap>();
    request->Set("@class", std::string(kind));
    return request;
}

}  // namespace

RealGameSparksQuery::RealGameSparksQuery(bool debugOutput) : EventRequestQuery(debugOutput) {}

RealGameSparksQuery::~RealGameSparksQuery() = default;

void RealGameSparksQuery::SendEvent(const std::string& eventKey, const EventAttributes& attributes,
                                    ResponseHandler handler) {
    // The request's own entries go in before the attributes because the loop keeps whichever came
    // first: an attribute called "eventKey" would be dropped.
    std::shared_ptr<BCGSMap> request = EventForm(".LogEventRequest");
    request->Set("eventKey", eventKey);
    // An attribute never takes the place of the request's own entries.
    for (const auto& [name, value] : *attributes.Map()) {
        if (!request->Contains(name)) request->Set(name, value);
    }
    // The handler is copied into the callback, as the answer comes after this call has returned;
    // with an empty handler the answer is dropped.
    RealGameSparksManager::SendEventForm(request, [handler](const GameSparksManager::Answer& answer) {
        if (handler) handler(GSEventResponse(GSData(answer->BaseData())));
    });
}

void RealGameSparksQuery::sendGetLevelListRequest(const SortingFilter& sortingFilter, int fromIndex, int numDisplay,
                                                  const GSRequestData& codeListObject,
                                                  ResponseHandler responseHandler) {
    SendEvent("getLevelList", EventLevelList(sortingFilter, fromIndex, numDisplay, codeListObject),
              std::move(responseHandler));
}

void RealGameSparksQuery::sendCreateMatchEvent(ResponseHandler responseHandler) {
    // With no attributes, the form holds just "@class" and "eventKey".
    SendEvent("createMatch", EventAttributes(), std::move(responseHandler));
}

namespace {

/// The event form has no frozen lobby codes at all, by design: asking for one fails that query, which the base class
/// ends with the error, and leaves the other queries of the frame to run.
[[noreturn]] void RefuseFrozenCodes() {
    throw std::logic_error("This back end keeps no frozen lobby codes");
}

}  // namespace

void RealGameSparksQuery::sendFreezeLobbyEvent(ResponseHandler, const std::string&) {
    RefuseFrozenCodes();
}

void RealGameSparksQuery::sendUnfreezeLobbyEvent(ResponseHandler) {
    RefuseFrozenCodes();
}

void RealGameSparksQuery::sendGetLobbyCodeEvent(ResponseHandler) {
    RefuseFrozenCodes();
}

void RealGameSparksQuery::sendGetUploadUrlRequest(const EventData& uploadData,
                                                  UploadUrlResponseHandler responseHandler) {
    std::shared_ptr<BCGSMap> request = EventForm(".GetUploadUrlRequest");
    // Nested under a key of its own, unlike event attributes, which lie beside the request's
    // entries.
    request->Set("uploadData", SimpleRequest(uploadData).Map());
    RealGameSparksManager::SendEventForm(request, [responseHandler](const GameSparksManager::Answer& answer) {
        if (responseHandler) responseHandler(GSUploadUrlResponse(GSData(answer->BaseData())));
    });
}

// Holds one handler at a time, so a second call replaces the first.
void RealGameSparksQuery::startWaitingForUpload(ResponseHandler onComplete) {
    uploadComplete = std::move(onComplete);
}

// The argument is not needed to find the handler, because there is just one to drop.
void RealGameSparksQuery::doneWaitingForUpload(ResponseHandler) {
    uploadComplete = nullptr;
}

std::string RealGameSparksQuery::getUploadIdFromResponse(const GSEventResponse& response) {
    // A missing ID becomes an empty text, which DoUploadFileFromBytes reports as an error.
    return response.BaseData().GetString("uploadId").value_or("");
}

Routine RealGameSparksQuery::doFileUpload(Bytes bytes, std::string filename, std::string contentType,
                                          std::string uploadURL) {
    std::shared_ptr<HttpRequest> transfer =
        HttpClient::Instance().PostFile(uploadURL, "file", filename, contentType, bytes);
    // The caller judges the transfer by error afterwards, so a text left from earlier must not
    // count against it.
    error.clear();
    float remaining = uploadTimeoutSeconds;
    while (!transfer->IsDone()) {
        co_await NextFrame();
        // Unscaled time keeps the limit in real seconds even when the game is slowed or paused. At
        // 60 frames per second, 10 seconds last about 600 passes.
        remaining -= Time::UnscaledDelta();
        if (remaining <= 0) {
            error = fmt::format("Timeout while waiting for WWW upload to complete ({} s)", uploadTimeoutSeconds);
            if (GameSparksManager* manager = GameSparksManager::Instance()) manager->ReleaseWebRequestLock(*this);
            co_return;
        }
    }
    // This must be settled before the reply is parsed, as a refused post carries no completion
    // message. The handler runs inside this routine and may set error itself, which the caller
    // then sees as soon as it resumes.
    error = TransferError(*transfer);
    // The upload address answers the form post with the upload-complete message, which only this query hears.
    if (error.empty() && uploadComplete) uploadComplete(GSEventResponse(GSData::FromJson(transfer->Text())));
}

}  // namespace brambleton
