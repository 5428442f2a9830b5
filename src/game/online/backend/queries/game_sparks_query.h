#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/scene/routines/routine.h"
#include "engine/scene/signal.h"
#include "engine/system/containers.h"
#include "game/core/types/level_types.h"
#include "game/core/types/social_platform.h"
#include "game/online/backend/answers/gs_data.h"
#include "game/online/backend/answers/gs_event_response.h"
#include "game/online/backend/records/challenge_time_data.h"
#include "game/online/backend/records/featured_level_data.h"
#include "game/online/backend/records/report_data.h"
#include "game/online/backend/records/report_information.h"
#include "game/online/backend/records/sorting_filter.h"

namespace brambleton {

class HttpRequest;

/// One asynchronous request to the back end. A query comes from `GameSparksManager::CreateQuery`; the caller adds
/// finish listeners, starts exactly one public operation, and reads `Error()` or the result once a listener runs.
/// The manager steps it once a frame while signed in. Every wait for an answer ends after `requestTimeOut` seconds of
/// unscaled time, and a query that is done ignores any answer that still comes. The two back ends differ only in
/// the protected operations that send each request.
class GameSparksQuery {
public:
    /// A new query with a tag ends the older running ones with the same tag.
    enum class UniqueQueryTag { None = 0, SetHeartbeat = 1, SetLobbyData = 2, WakeUp = 3 };

    using ResultValue =
        std::variant<std::string, int32_t, int64_t, float, bool, Bytes, LevelTypes, std::shared_ptr<GSData>,
                     std::vector<GSData>, std::vector<std::string>, std::vector<FeaturedLevelData>,
                     std::vector<ReportData>, std::vector<ChallengeTimeData>, ChallengeTimeData>;
    using ResultMap = std::map<std::string, ResultValue>;
    using EventData = GSEventData;

    using ResponseHandler = std::function<void(const GSEventResponse&)>;
    using UploadUrlResponseHandler = std::function<void(const GSUploadUrlResponse&)>;
    /// Hears every answer of a lobby operation, failed ones too; not called after a time-out or purge.
    using LobbyCallback = std::function<void(const GSEventResponse&)>;

    /// The link to send the bytes to, or none to skip the transfer.
    using uploadURLDelegate = std::function<std::optional<std::string>(const GSUploadUrlResponse&)>;
    using uploadDataDelegate = std::function<void(EventData&)>;
    /// An error text for the upload-complete message, or none when all is well.
    using uploadErrorDelegate = std::function<std::optional<std::string>(const GSEventResponse&)>;
    using resultDataDelegate = std::function<void(ResultMap&)>;
    using uploadCompleteDelegate = std::function<void(const GSEventResponse&, const std::string&)>;

    static constexpr float requestTimeOut = 10;  ///< Seconds of unscaled time.

    explicit GameSparksQuery(bool debugOutput);
    virtual ~GameSparksQuery();
    GameSparksQuery(const GameSparksQuery&) = delete;
    GameSparksQuery& operator=(const GameSparksQuery&) = delete;

    // Called by the manager.

    /// Moves the running operation on by one step; once it ends, the query is done and its listeners have run.
    void Update();
    /// Ends the query at once with the purge error and no result. A query that is done stays as it is.
    void ForcePurge();

    bool IsRunning() const { return static_cast<bool>(op); }
    bool IsDone() const { return isDone; }
    bool HasError() const { return !error.empty(); }
    const std::string& Error() const { return error; }
    /// The same text: what a failed answer said, or why there was none.
    const std::string& ErrorsJson() const { return error; }
    const std::string& Name() const { return name; }
    UniqueQueryTag Tag() const { return uniqueTag; }

    // The result. Each getter gives its default, or null, when there is no result, no such key or a value of
    // another kind.

    float GetResultDataFloat(const std::string& key, float defaultValue) const;
    bool GetResultDataBool(const std::string& key, bool defaultValue) const;
    int GetResultDataInt(const std::string& key, int defaultValue) const;
    std::shared_ptr<GSData> GetResultDataGSData(const std::string& key) const;
    template <class T>
    const T* GetResultData(const std::string& key) const {
        if (!ResultData) return nullptr;
        const auto found = ResultData->find(key);
        return found == ResultData->end() ? nullptr : std::get_if<T>(&found->second);
    }

    // Level codes: eight letters A-Z and digits, shown as "ABCD-1234".

    /// Upper case, without anything but letters and digits; none unless eight remain.
    static std::optional<std::string> SanitizeSnapshotCode(std::string_view input);
    /// Whether the text is a code as a player may type it: letters, digits and "-" only.
    static bool ValidateSnapshotCode(std::string_view input);
    /// Empty for what is no code.
    static std::string GetFormattedSnapshotCode(std::string_view input);

    /// Reads any number, numeric text or bool as a whole number; logs what cannot be read and gives the default.
    static int ParseValueToInt(const GSData& data, const std::string& key, int defaultReturnValue);

    // The operations. Each starts at once and runs its first step at the manager's next pump; a query runs one.

    void UploadStringAsFile(std::string fileContents, std::string uploadName, bool published, LevelTypes levelType,
                            bool hasMods);
    void UploadLevelThumbnail(std::string code, Bytes bytes);
    void GetXmlStringFromSnapshotCode(std::string snapshotCode, bool incrementGetCount);
    /// Never times out.
    void NotifySnapshotPlayed(std::string inputCode);
    void GetThumbnailForSnapshotCode(std::string snapshotCode);
    void GetFeaturedLevelList(int fromIndex, int numDisplay, SortingFilter sortingFilter);
    void SetLevelPublishStatus(std::string code, bool published, LevelTypes levelType);
    void GetLevelPublishStatus(std::string code);
    /// 1 votes up, -1 down, 0 withdraws the vote.
    void CastLevelVote(std::string code, int vote);
    void GetMyLevelReport(std::string code);
    void SubmitLevelReport(std::string code, int reportReason, std::string reportComment, bool deleteReport);
    void GetMyLevelRating(std::string code);
    void GetLevelInfo(std::vector<std::string> codeList);
    void SetLevelApprovalStatus(std::string code, int approvalStatus);
    void GetLevelReports(std::string code);

    /// `noUpdate` asks the back end to answer without storing the time.
    void SubmitChallengeTime(std::string code, std::vector<std::string> playerIds, float time, bool allCoins,
                             bool noUpdate);
    void GetChallengeTimes(std::string code, int numPlayers, int startIndex, int maxRecords);
    void AddChallengeAttempt(std::string code, std::vector<std::string> playerIds, bool successful, int secondsInLevel);
    /// A region index of -1 searches every region.
    void GetLobbyList(std::string version, int regionFilterIndex, SocialPlatform platform, bool disallowCrossplay,
                      LobbyCallback callback);
    /// `matchID` is the lobby code when `useCode` is set; `reserveSlot` holds a place for a joiner.
    void GetLobbyData(std::string matchID, bool useCode, LobbyCallback callback, bool reserveSlot);
    void CreateMatch(LobbyCallback callback);
    /// The answer's script data holds the code as "frozenCode".
    void GetFrozenLobbyCode(LobbyCallback callback);
    void FreezeLobbyCode(LobbyCallback callback, std::string lobbyCode);
    void UnfreezeLobbyCode(LobbyCallback callback);
    /// Ends any older lobby data write that still runs.
    void SetLobbyData(std::string matchID, GSRequestData matchData, LobbyCallback callback);
    /// Ends any older heartbeat that still runs. A failed answer is logged and is the query's error.
    void SetLobbyHeartbeat();
    void SubmitUserReport(ReportInformation reportInformation);

    /// Sends any event. A "code" entry must be a level code and is sent sanitised. With `returnScriptData` the
    /// answer's script data is the result, under "scriptData".
    void SendSimpleRequest(std::string eventKey, EventData eventData, bool returnScriptData);
    /// A query that does nothing but stay listed until the manager's next pump.
    void WakeUp();

    std::optional<ResultMap> ResultData;
    Signal<GameSparksQuery&> FinishListeners;

protected:
    // What each back end does to send a request. A handler may run before the call returns, or in a later frame;
    // the query drops what comes once it is done.

    virtual void sendGetLevelUploadUrlRequest(const std::string& snapshotCode, bool incrementGetCount,
                                              ResponseHandler responseHandler) = 0;
    virtual void sendNotifySnapshotPlayedRequest(const std::string& snapshotCode, ResponseHandler responseHandler) = 0;
    /// Asks for a link, sends the bytes there and waits for the upload-complete message, one step a frame.
    virtual Routine DoUploadFileFromBytes(Bytes bytes, std::string filename, std::string contentType,
                                          uploadURLDelegate setUploadURL, uploadDataDelegate setUploadData,
                                          uploadErrorDelegate setUploadError, resultDataDelegate populateResultData);
    /// Reports failure through `error`.
    virtual Routine doFileUpload(Bytes bytes, std::string filename, std::string contentType, std::string uploadURL) = 0;
    virtual std::string getUploadIdFromResponse(const GSEventResponse& response) = 0;
    virtual void startWaitingForUpload(ResponseHandler onComplete) = 0;
    virtual void doneWaitingForUpload(ResponseHandler onComplete) = 0;
    virtual void sendGetUploadUrlRequest(const EventData& uploadData, UploadUrlResponseHandler responseHandler) = 0;
    virtual void sendGetLevelThumbnailUrlRequest(const std::string& snapshotCode, ResponseHandler responseHandler) = 0;
    virtual void sendGetLevelListRequest(const SortingFilter& sortingFilter, int fromIndex, int numDisplay,
                                         const GSRequestData& codeListObject, ResponseHandler responseHandler) = 0;
    virtual void sendGetLevelPublishStatusRequest(const std::string& snapshotCode, ResponseHandler responseHandler) = 0;
    virtual void sendCastLevelVoteRequest(const std::string& snapshotCode, int vote,
                                          ResponseHandler responseHandler) = 0;
    virtual void sendGetMyLevelReportRequest(const std::string& snapshotCode, ResponseHandler responseHandler) = 0;
    /// `time` is the seconds written as text.
    virtual void sendSubmitChallengeTimeRequest(const std::string& snapshotCode,
                                                const std::vector<std::string>& playerIds, const std::string& time,
                                                bool allCoins, bool noUpdate, ResponseHandler responseHandler) = 0;
    virtual void sendGetMyLevelRatingRequest(const std::string& snapshotCode, ResponseHandler responseHandler) = 0;
    virtual void sendGetChallengeTimesRequest(const std::string& snapshotCode, int numPlayers, int startIndex,
                                              int maxRecords, ResponseHandler responseHandler) = 0;
    virtual void sendGetLevelInfoRequest(const GSRequestData& codeListObject, ResponseHandler responseHandler) = 0;
    virtual void sendAdminGetLevelReportsRequest(const std::string& code, ResponseHandler responseHandler) = 0;
    virtual void sendSimpleRequest(const std::string& eventKey, const EventData& eventData,
                                   ResponseHandler responseHandler) = 0;
    virtual void sendGetLobbyListRequest(const std::string& version, const GSRequestData& filters,
                                         ResponseHandler responseHandler) = 0;
    virtual void sendGetLobbyDataRequest(const std::string& matchID, bool useCode, bool reserveSlot,
                                         ResponseHandler responseHandler) = 0;
    virtual void sendCreateMatchEvent(ResponseHandler responseHandler) = 0;
    virtual void sendFreezeLobbyEvent(ResponseHandler responseHandler, const std::string& lobbyCode) = 0;
    virtual void sendUnfreezeLobbyEvent(ResponseHandler responseHandler) = 0;
    virtual void sendGetLobbyCodeEvent(ResponseHandler responseHandler) = 0;
    virtual void sendSetLobbyDataRequest(const std::string& matchID, const GSRequestData& matchData,
                                         ResponseHandler responseHandler) = 0;
    virtual void sendSetLobbyHeartbeatRequest(ResponseHandler responseHandler) = 0;

    /// Wraps a handler so that it is dropped once the query is done, or once the query is gone.
    ResponseHandler Guarded(ResponseHandler handler);
    UploadUrlResponseHandler GuardedUploadUrl(UploadUrlResponseHandler handler);
    /// Logs a line that begins "[GS query] " when the query was made with debug output.
    void DebugLog(std::string_view text) const;

    std::string error;

private:
    /// The shared state of one wait for an answer.
    struct Wait {
        bool waiting = false;
        float remaining = 0;
    };
    void Start(Routine routine, std::string displayName);
    void Finish();
    void ClaimTag(UniqueQueryTag tag);
    /// Waits for the flag to clear. If `requestTimeOut` passes first, the error is the time-out text and `timedOut`,
    /// when given, is set.
    Routine AwaitAnswer(std::shared_ptr<Wait> wait, std::string timeoutPrefix, bool* timedOut);
    /// Takes a web-request slot, fetches the link and waits for it; the slot is released in every case.
    Routine Download(std::string url, std::string timeoutPrefix, std::string errorPrefix,
                     std::shared_ptr<HttpRequest>* done);

    static std::string TimeoutText(std::string_view prefix);
    static std::string EscapeLevelLink(const std::string& url, std::string_view folder, bool spacesAsPercent);

    // The routines of the operations.
    Routine NoOp();
    /// Waits for the file worker to fill `packed` with the compressed level, and uploads that; empty bytes are a
    /// level that could not be compressed.
    Routine UploadPackedLevel(std::shared_ptr<std::optional<Bytes>> packed, std::string uploadName, bool published,
                              LevelTypes levelType, bool hasMods);
    /// Sends once through `send`, which is handed the handler to give the request, and waits for the answer, which
    /// `read` records.
    Routine Ask(std::function<void(ResponseHandler)> send, ResponseHandler read, std::string timeoutPrefix);
    /// As `Ask`, for a level code that must be one: otherwise the error is `badCodeText` and nothing is sent.
    Routine AskAboutCode(std::string code, std::string badCodeText,
                         std::function<void(const std::string&, ResponseHandler)> send, ResponseHandler read,
                         std::string timeoutPrefix);
    Routine SimpleRequestRoutine(std::string eventKey, EventData eventData, bool returnScriptData);
    Routine LevelDownloadRoutine(std::string snapshotCode, bool incrementGetCount);
    Routine NotifyPlayedRoutine(std::string inputCode);
    Routine ThumbnailDownloadRoutine(std::string snapshotCode);

    std::string name = "Undefined Query";
    bool debugOutput = false;
    Routine op;
    bool isDone = false;
    UniqueQueryTag uniqueTag = UniqueQueryTag::None;
    /// Reads as expired once the query is gone, so that a late answer finds nobody.
    std::shared_ptr<GameSparksQuery*> self;
};

}  // namespace brambleton
