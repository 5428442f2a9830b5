/*
 * Sends a query's operations as named events through the brainCloud manager and runs its uploads
 * as routines that wait, frame by frame, for callbacks. `SendEvent` is the common way out, and
 * `Adapt` unwraps each answer before the handler sees it. A level or thumbnail upload is a chain:
 * store the file, ask for its link, then send "updateLevelDoc" with both. Callbacks reach the
 * query only through `Live`, and they release the waiting routine through a shared `Upload`.
 */
#include "game/online/backend/queries/braincloud_query.h"

#include <fmt/format.h>

#include "engine/system/files/preferences.h"
#include "engine/system/log.h"
#include "game/online/backend/requests/bcgs_request.h"
#include "game/online/backend/session/braincloud_manager.h"

namespace brambleton {
namespace {

constexpr std::string_view levelFolder = "uploadedLevels";
constexpr std::string_view thumbnailFolder = "thumbnails";
constexpr std::string_view levelContentType = "application/octet-stream";
constexpr std::string_view defaultLegacyAuthorId = "5f0c9d2e-7b41-4a8e-9c36-1e2d4b6a8f70";

/// The name that an upload's error text gives its reason code, at its start or when its link is asked for.
std::string_view StartReasonName(int reason) {
    // The error text puts the number before this name, so a code that is not listed can still be
    // told apart, as in "90001 UNKNOWN".
    switch (reason) {
        case 40429: return "UPLOAD_FILE_TOO_LARGE";
        case 40430: return "FILE_ALREADY_EXISTS";
        default: return "UNKNOWN";
    }
}
std::string_view LinkReasonName(int reason) {
    switch (reason) {
        case 40431: return "CLOUD_STORAGE_SERVICE_ERROR";
        case 40432: return "FILE_DOES_NOT_EXIST";
        default: return "UNKNOWN";
    }
}

/// The query, unless it is gone or done.
BraincloudQuery* Live(const std::weak_ptr<BraincloudQuery*>& self) {
    std::shared_ptr<BraincloudQuery*> held = self.lock();
    return held && !(*held)->IsDone() ? *held : nullptr;
}

/// The "data", "fileDetails", "uploadId" of a stored file's answer.
std::string StoredFileId(const std::string& json) {
    auto data = BCGSData::FromJson(json).GetObject("data");
    auto details = data ? data->GetObject("fileDetails") : nullptr;
    return details ? details->GetString("uploadId").value_or("") : "";
}

}  // namespace

// Owned jointly by the routine and its callbacks, so a callback that comes after the routine is
// gone still writes to valid memory.
struct BraincloudQuery::Upload {
    bool ended = false;
};

// The query holds the lasting strong reference to `alive`, and uploads take weak ones. Destroying
// the query therefore expires them without any callback having to be withdrawn.
BraincloudQuery::BraincloudQuery(bool debugOutput)
    : EventRequestQuery(debugOutput), alive(std::make_shared<BraincloudQuery*>(this)) {}

BraincloudQuery::~BraincloudQuery() = default;

std::string BraincloudQuery::LegacyLevelAuthorId() {
    return Preferences::GetText("legacyLevelAuthorId", std::string(defaultLegacyAuthorId));
}

GSEventResponse BraincloudQuery::Adapt(const LogEventResponse& answer) {
    std::shared_ptr<BCGSData> data = answer.BaseData().GetObject("data");
    // An answer without "data" is a failure and is passed on whole, so that its "error" stays
    // visible. With "data" but no "response" the handler gets null data; otherwise
    // {"data":{"response":{"code":"X"}}} arrives as {"code":"X"}.
    if (!data) return GSEventResponse(GSData(answer.BaseData().BaseData()));
    std::shared_ptr<BCGSData> response = data->GetObject("response");
    return GSEventResponse(GSData(response ? response->BaseData() : nullptr));
}

void BraincloudQuery::SendEvent(const std::string& eventKey, const EventAttributes& attributes,
                                ResponseHandler handler) {
    LogEventRequest request;
    // The script data and the event key must be set before the loop, because it protects only
    // entries that are already there.
    request.SetScriptData(std::make_shared<BCGSData>());
    request.SetEventKey(eventKey);
    // An attribute never takes the place of the request's own entries.
    for (const auto& [name, value] : *attributes.Map()) {
        if (!request.JSONData().Contains(name)) request.JSONData().Set(name, value);
    }
    // Only the handler is captured, not the query, so this is valid after the query is gone. A
    // handler that uses the query has to check for that itself, as `documented` does with `Live`.
    BraincloudManager::SendLogEventRequest(request, [handler](const LogEventResponse& answer) {
        if (handler) handler(Adapt(answer));
    });
}

void BraincloudQuery::sendGetLevelListRequest(const SortingFilter& sortingFilter, int fromIndex, int numDisplay,
                                              const GSRequestData& codeListObject, ResponseHandler responseHandler) {
    // The legacy author id is looked up for each list instead of being kept in the query.
    SendEvent("getLevelListBC",
              ScriptLevelList(sortingFilter, fromIndex, numDisplay, codeListObject, LegacyLevelAuthorId()),
              std::move(responseHandler));
}

void BraincloudQuery::sendCreateMatchEvent(ResponseHandler responseHandler) {
    SendEvent("createMatch_JS", EventAttributes(), std::move(responseHandler));
}

void BraincloudQuery::sendFreezeLobbyEvent(ResponseHandler responseHandler, const std::string& lobbyCode) {
    EventAttributes attributes;
    attributes.Text("lobbyCode", lobbyCode);
    SendEvent("freezeLobby", attributes, std::move(responseHandler));
}

void BraincloudQuery::sendUnfreezeLobbyEvent(ResponseHandler responseHandler) {
    SendEvent("unfreezeLobby", EventAttributes(), std::move(responseHandler));
}

void BraincloudQuery::sendGetLobbyCodeEvent(ResponseHandler responseHandler) {
    SendEvent("getFrozenLobby", EventAttributes(), std::move(responseHandler));
}

// The link flow of the other form: through the request bridge, which runs the script of the request's own name.
void BraincloudQuery::sendGetUploadUrlRequest(const EventData& uploadData, UploadUrlResponseHandler responseHandler) {
    auto data = std::make_shared<BCGSData>(*SimpleRequest(uploadData).Map());
    GetUploadUrlRequest request;
    request.SetUploadData(data);
    // The answer is handed over whole here, without the unwrapping that `Adapt` does for events.
    request.Send([responseHandler](const GetUploadUrlResponse& answer) {
        if (responseHandler) responseHandler(GSUploadUrlResponse(GSData(answer.BaseData().BaseData())));
    });
}

// The response is ignored: the id comes from the stored file's answer, which `doFileUpload` has
// kept. It is empty until such an upload has finished.
std::string BraincloudQuery::getUploadIdFromResponse(const GSEventResponse&) {
    return lastUploadId;
}

// The arguments are taken by value because the routine outlives the call that starts it, and
// references could dangle across its waits.
Routine BraincloudQuery::doFileUpload(Bytes bytes, std::string filename, std::string, std::string uploadURL) {
    auto upload = std::make_shared<Upload>();
    std::weak_ptr<BraincloudQuery*> self = alive;
    BackendClient::FileUpload answers;
    auto fail = [self, upload](int, int reason, const std::string&) {
        // The flag is set before the query is looked up, so the wait ends even if the query is
        // already done.
        upload->ended = true;
        if (BraincloudQuery* query = Live(self)) query->error = fmt::format("{} {}", reason, StartReasonName(reason));
    };
    answers.refused = fail;
    answers.failed = [fail](const std::string&, int status, int reason, const std::string& json) {
        fail(status, reason, json);
    };
    answers.finished = [self, upload](const std::string&, const std::string& json) {
        upload->ended = true;
        if (BraincloudQuery* query = Live(self)) {
            query->error.clear();
            query->lastUploadId = StoredFileId(json);
        }
    };
    BraincloudManager::BC().UploadFileFromMemory(uploadURL, filename, bytes, std::move(answers));
    while (!upload->ended) co_await NextFrame();
}

Routine BraincloudQuery::DoUploadFileFromBytes(Bytes bytes, std::string filename, std::string contentType,
                                               uploadURLDelegate, uploadDataDelegate setUploadData,
                                               uploadErrorDelegate setUploadError,
                                               resultDataDelegate populateResultData) {
    // Any other content type counts as a picture. That one choice picks both the folder and
    // whether the id is sent as "uploadId" or "thumbnailId".
    const bool level = contentType == levelContentType;
    const std::string cloudPath(level ? levelFolder : thumbnailFolder);
    auto upload = std::make_shared<Upload>();
    std::weak_ptr<BraincloudQuery*> self = alive;

    // The answer to "updateLevelDoc", which makes the stored file a shared level or its picture.
    auto documented = [self, upload, setUploadError, populateResultData](const std::string& uploadId,
                                                                         const GSEventResponse& response) {
        // The last link of the chain, and the only one that ends the wait after a success.
        upload->ended = true;
        BraincloudQuery* query = Live(self);
        if (!query) return;
        // The caller's reading of the response comes first, and its error text wins. The general
        // message is used only when the delegate found nothing but the response still has errors.
        if (setUploadError) query->error = setUploadError(response).value_or("");
        if (query->error.empty() && response.HasErrors()) {
            query->error = "Error in updateLevelDoc response: " + response.JSONString();
        }
        // The id is stored even when the document step failed, since the file itself is already
        // there. The map is replaced before the delegate runs, so what the delegate adds is kept.
        query->ResultData = ResultMap{{"uploadID", uploadId}};
        if (populateResultData) populateResultData(*query->ResultData);
    };
    auto linked = [self, level, setUploadData, documented](const std::string& uploadId, const std::string& json) {
        BraincloudQuery* query = Live(self);
        if (!query) return;
        auto data = BCGSData::FromJson(json).GetObject("data");
        std::string link = data ? data->GetString("appServerUrl").value_or("") : "";
        EventData document;
        // The caller's entries go in first, then the id and the link, which are known only now
        // that the file is stored.
        if (setUploadData) setUploadData(document);
        SetEntry(document, level ? "uploadId" : "thumbnailId", uploadId);
        SetEntry(document, "fileURL", link);
        query->SendEvent("updateLevelDoc", SimpleRequest(document),
                         [uploadId, documented](const GSEventResponse& response) { documented(uploadId, response); });
    };
    // The file is stored by this point, but without a link the document step is skipped and the
    // query ends in error, for example "40432 FILE_DOES_NOT_EXIST".
    auto notLinked = [self, upload](int, int reason, const std::string&) {
        upload->ended = true;
        BraincloudQuery* query = Live(self);
        if (!query) return;
        Log::Error("Couldn't get CDN URL for level");
        query->error = fmt::format("{} {}", reason, LinkReasonName(reason));
    };

    BackendClient::FileUpload answers;
    answers.refused = [self, upload](int, int reason, const std::string&) {
        upload->ended = true;
        BraincloudQuery* query = Live(self);
        if (!query) return;
        Log::Error("Level has failed to start uploading");
        query->error = fmt::format("{} {}", reason, StartReasonName(reason));
    };
    // Only logs: a started upload has not ended, so the flag stays as it is.
    answers.started = [self] {
        if (Live(self)) Log::Info("Level has begun uploading");
    };
    // Storing the file is only the first step, so `ended` stays false and the wait goes on. The
    // link is asked for with the same folder and name that the upload used.
    answers.finished = [self, cloudPath, filename, linked, notLinked](const std::string& uploadId, const std::string&) {
        BraincloudQuery* query = Live(self);
        if (!query) return;
        query->error.clear();
        Log::Info("File upload successful. Updating level doc");
        BraincloudManager::BC().GetFileLink(
            cloudPath, filename, [uploadId, linked](const std::string& json) { linked(uploadId, json); }, notLinked);
    };
    answers.failed = [self, upload](const std::string&, int status, int reason, const std::string&) {
        upload->ended = true;
        BraincloudQuery* query = Live(self);
        if (!query) return;
        Log::Error("Level has failed to upload");
        // This form gives status and reason without a name: a server that never answered gives
        // status 0 and reason 90001, so "0-90001".
        query->error = fmt::format("{}-{}", status, reason);
    };
    // The handlers must be complete before this call, which moves them away. After it the routine
    // only watches the flag, and the callbacks do the rest.
    BraincloudManager::BC().UploadFileFromMemory(cloudPath, filename, bytes, std::move(answers));
    while (!upload->ended) co_await NextFrame();
}

}  // namespace brambleton
