/*
 * Runs an upload as a coroutine in stages: ask the back end for a link, register for the
 * completion message, take the manager's web request lock, send the bytes, then wait for that
 * message. DoUploadFileFromBytes holds the stages, and its four delegates, each of which may be
 * empty, adapt them to the kind of file. Levels arrive as text, are compressed by a job and go
 * through UploadPackedLevel, while thumbnails are passed on as they are. Handlers and routine
 * share their state through shared pointers, and the outcome ends up in error or ResultData.
 */
#include "engine/system/codecs/crypto.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/core/xml/xml_document.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/queries/shared_level_files.h"
#include "game/online/backend/session/game_sparks_manager.h"

namespace brambleton {

namespace {

constexpr std::string_view levelContentType = "application/octet-stream";

/// The lower-case SHA-1 of the bytes, "+", and their count.
std::string HashForFile(const Bytes& bytes) {
    // The count follows the 40 hex digits, so 1500 bytes give a text of 45 characters that ends in
    // "+1500".
    return ToHex(Sha1(bytes)) + "+" + std::to_string(bytes.size());
}

}  // namespace

Routine GameSparksQuery::DoUploadFileFromBytes(Bytes bytes, std::string filename, std::string contentType,
                                               uploadURLDelegate setUploadURL, uploadDataDelegate setUploadData,
                                               uploadErrorDelegate setUploadError,
                                               resultDataDelegate populateResultData) {
    EventData uploadData;
    if (setUploadData) setUploadData(uploadData);
    // The handler may outlive this routine when the wait times out, so the flag and the link are
    // owned jointly by both.
    auto linkWait = std::make_shared<Wait>();
    linkWait->waiting = true;
    // Stays empty when the request fails, when the response has no link, or when setUploadURL
    // decides that nothing is to be sent.
    auto uploadURL = std::make_shared<std::optional<std::string>>();
    sendGetUploadUrlRequest(
        uploadData, GuardedUploadUrl([this, linkWait, uploadURL, setUploadURL](const GSUploadUrlResponse& response) {
            if (response.HasErrors()) {
                error = "Error while requesting Upload URL: " + response.JSONString();
            } else {
                DebugLog("Received Upload URL: " + response.Url().value_or(""));
                *uploadURL = setUploadURL ? setUploadURL(response) : response.Url();
            }
            // Cleared after an error too, so that a failed request ends the wait at once instead
            // of running into the time-out.
            linkWait->waiting = false;
        }));
    bool timedOut = false;
    co_await AwaitAnswer(linkWait, "Timeout while requesting Upload URL (", &timedOut);
    // Without a link there is nothing to send: a failure, or a file that the back end already holds.
    if (timedOut || !*uploadURL) co_return;

    struct Completion {
        std::string uploadId;
        std::string messageJson;
    };
    auto completion = std::make_shared<Completion>();
    auto completeWait = std::make_shared<Wait>();
    completeWait->waiting = true;
    // Kept in a variable because the same handler is given to startWaitingForUpload and later to
    // doneWaitingForUpload.
    const ResponseHandler onComplete =
        Guarded([this, completion, completeWait, setUploadError](const GSEventResponse& message) {
            if (message.HasErrors()) {
                // A later message, or the time-out, ends the wait.
                error = "Error in upload complete message: " + message.JSONString();
                return;
            }
            std::string id = getUploadIdFromResponse(message);
            DebugLog("Received upload complete message: " + id);
            completeWait->waiting = false;
            // A delegate that returns nothing clears error, and one that returns a reason sets it.
            // The completion is filled in just when error is empty, so a refused message leaves
            // uploadId empty.
            if (setUploadError) error = setUploadError(message).value_or("");
            if (error.empty()) *completion = {std::move(id), message.JSONString()};
        });
    // Must come before the transfer: the message can arrive while doFileUpload is still running,
    // and without a registered handler it would be lost.
    startWaitingForUpload(onComplete);

    GameSparksManager* manager = GameSparksManager::Instance();
    // A missing manager is treated like a refused lock: try again next frame. The pointer is
    // fetched anew after each suspension, since the manager may have changed meanwhile.
    while (!manager || !manager->SecureWebRequestLock(*this)) {
        co_await NextFrame();
        manager = GameSparksManager::Instance();
    }
    co_await doFileUpload(std::move(bytes), std::move(filename), std::move(contentType), **uploadURL);
    // Looked up again because the transfer spans frames, and released before the result is checked
    // so that a failed transfer gives the lock back as well.
    if (GameSparksManager* current = GameSparksManager::Instance()) current->ReleaseWebRequestLock(*this);
    if (HasError()) {
        error = "Error uploading file: " + error;
        // The exits after startWaitingForUpload each unregister the handler; here no completion
        // message is awaited any more.
        doneWaitingForUpload(onComplete);
        co_return;
    }
    DebugLog("Upload successful");

    // If the message already came during the transfer, the flag is false by now and there is
    // nothing left to wait for.
    co_await AwaitAnswer(completeWait, "Timeout while waiting for Upload Complete Message (", &timedOut);
    if (!timedOut) {
        if (!completion->uploadId.empty()) {
            DebugLog("Got upload ID successfully: " + completion->messageJson);
            // The map is created with the upload ID first, and populateResultData then adds its
            // own entries to it.
            ResultData = ResultMap{{"uploadID", completion->uploadId}};
            if (populateResultData) populateResultData(*ResultData);
        } else {
            error = "Error with upload ID: " + error;
        }
    }
    doneWaitingForUpload(onComplete);
}

void GameSparksQuery::UploadStringAsFile(std::string fileContents, std::string uploadName, bool published,
                                         LevelTypes levelType, bool hasMods) {
    // A full level takes longer than a frame to compress, so the file worker compresses it while the upload waits.
    auto packed = std::make_shared<std::optional<Bytes>>();
    // The job compresses into this buffer, and its second function moves the result into packed.
    // The routine polls packed alone, so it does not look at a buffer that is still being written.
    auto bytes = std::make_shared<Bytes>();
    WorkerThreadManager::Instance().AddFileOpJob(
        [bytes, text = std::move(fileContents)] { *bytes = GetCompressedBytesFromXmlString(text); },
        [packed, bytes] { *packed = std::move(*bytes); });
    // Built before the call to Start, which moves uploadName away.
    std::string displayName = "Upload snapshot (" + uploadName + ")";
    Start(UploadPackedLevel(packed, std::move(uploadName), published, levelType, hasMods), std::move(displayName));
}

// The parameters are taken by value because a coroutine keeps its own copies across suspensions,
// whereas references could dangle once the caller returns.
Routine GameSparksQuery::UploadPackedLevel(std::shared_ptr<std::optional<Bytes>> packed, std::string uploadName,
                                           bool published, LevelTypes levelType, bool hasMods) {
    while (!*packed) co_await NextFrame();
    Bytes bytes = std::move(**packed);
    // An optional that holds no bytes means the job has finished without a result, as opposed to
    // an empty optional, which means it is still running.
    if (bytes.empty()) {
        error = "Could not compress the level";
        co_return;
    }
    // Taken over the compressed bytes, and before they are moved into the upload below.
    const std::string fileHash = HashForFile(bytes);
    const SharedLevelFiles* files = SharedLevelFiles::Find();
    // Just the file name is sanitized; the "name" entry of the upload data keeps the name as
    // given. With no SharedLevelFiles installed, the name is used unchanged.
    std::string filename = fileHash + "-" + (files ? files->SanitizePath(uploadName, "_") : uploadName);

    auto setUploadData = [=](EventData& data) {
        data = {{"uploadType", "snapshot"},
                {"fileHash", fileHash},
                {"name", uploadName},
                {"published", published ? 1 : 0},
                {"levelType", std::string(LevelTypeName(levelType))},
                {"levelVersion", GameSettings::GetInstance().UploadLevelVersion},
                {"hasMods", hasMods ? 1 : 0}};
    };
    auto setUploadURL = [this, uploadName](const GSUploadUrlResponse& response) -> std::optional<std::string> {
        const std::shared_ptr<GSData> scriptData = response.ScriptData();
        if (!scriptData || !scriptData->ContainsKey("code")) return response.Url();
        // These bytes are shared already: their code is the answer, and nothing needs sending.
        ResultData = ResultMap{{"code", scriptData->GetString("code").value_or("")}, {"name", uploadName}};
        // Returning no link makes DoUploadFileFromBytes stop without an error, leaving this result
        // in place. Unlike the result of a real transfer, it has no "uploadID".
        return std::nullopt;
    };
    // Carries the code from setUploadError, which reads it out of the completion message, to
    // populateResultData, which runs afterwards and has no access to that message.
    auto code = std::make_shared<std::string>();
    auto setUploadError = [code](const GSEventResponse& message) -> std::optional<std::string> {
        if (!message.BaseData().ContainsKey("scriptData")) return "No scriptData in response: " + message.JSONString();
        const std::shared_ptr<GSData> scriptData = message.ScriptData();
        if (!scriptData) return "Could not read scriptData: " + message.JSONString();
        *code = scriptData->GetString("code").value_or("");
        if (code->empty()) return "No upload code found in response: " + message.JSONString();
        return std::nullopt;
    };
    auto populateResultData = [code, uploadName](ResultMap& result) {
        result["code"] = *code;
        result["name"] = uploadName;
    };
    co_await DoUploadFileFromBytes(std::move(bytes), std::move(filename), std::string(levelContentType), setUploadURL,
                                   setUploadData, setUploadError, populateResultData);
}

// With three delegates left empty, the response's own link is used, the completion message needs
// no code, and the result holds just the upload ID. A code "abc" with the fallback format is sent
// as "abc-screenshot.png".
void GameSparksQuery::UploadLevelThumbnail(std::string code, Bytes bytes) {
    const SharedLevelFiles* files = SharedLevelFiles::Find();
    std::string filename = code + "-screenshot" + (files ? files->PreferredThumbnailFormatExtension() : ".png");
    std::string contentType = files ? files->PreferredThumbnailFormatMimeType() : "image/png";
    auto setUploadData = [code](EventData& data) { data = {{"uploadType", "thumbnail"}, {"code", code}}; };
    Start(
        DoUploadFileFromBytes(std::move(bytes), std::move(filename), std::move(contentType), {}, setUploadData, {}, {}),
        "Upload Level Thumbnail (" + code + ")");
}

}  // namespace brambleton
