/*
 * Runs one back-end operation as a coroutine that Update steps until it ends, fails or is purged.
 * Start stores the routine; the routine sends its request through a virtual method with a guarded
 * handler, and AwaitAnswer then suspends frame by frame until that handler clears the shared Wait
 * flag or the time runs out. An operation's failure goes into error and its result into
 * ResultData, and both must be set before Finish, since that is where the listeners run. Downloads
 * poll an HttpRequest instead, under a slot taken from the manager.
 */
#include "game/online/backend/queries/game_sparks_query.h"

#include <cmath>
#include <exception>
#include <limits>

#include "engine/scene/frame/time.h"
#include "engine/system/files/preferences.h"
#include "engine/system/log.h"
#include "game/online/backend/requests/bcgs_data.h"
#include "game/online/backend/requests/bcgs_json.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/online/http/http_client.h"

namespace brambleton {

namespace {

/// A downloaded level or picture may be no larger than the back end takes as an upload: the preference
/// "backendMaxDownloadBytes" follows a back end whose limit is not its default.
constexpr int defaultMaxDownloadBytes = 20 * 1024 * 1024;

size_t MaxDownloadBytes() {
    // A zero or negative preference falls back to the default of 20971520 bytes; cast to size_t, a
    // -1 would otherwise become an enormous limit.
    const int bytes = Preferences::GetInt("backendMaxDownloadBytes", defaultMaxDownloadBytes);
    return static_cast<size_t>(bytes > 0 ? bytes : defaultMaxDownloadBytes);
}

}  // namespace

// The shared cell in self holds this query's address. Handlers keep only weak references to it, so
// it expires with the query; the address in it is also a reason why a query must not be copied.
GameSparksQuery::GameSparksQuery(bool debugOutput)
    : debugOutput(debugOutput), self(std::make_shared<GameSparksQuery*>(this)) {}

GameSparksQuery::~GameSparksQuery() = default;

void GameSparksQuery::Update() {
    if (!op || isDone) return;
    bool more = false;
    try {
        more = op.Step();
    } catch (const std::exception& failure) {
        // The operation cannot go on, but its caller still hears that it ended.
        error = "Exception in query \"" + name + "\": " + failure.what();
        Log::Error("{}", error);
    }
    // If the query was purged during the step, isDone is set already, and finishing again would
    // run the listeners twice.
    if (isDone || more) return;
    Finish();
}

void GameSparksQuery::ForcePurge() {
    if (isDone) return;
    error = "The query \"" + name + "\" was force-purged by the Query Manager.";
    // A routine stopped midway may have stored a result; it is cleared before Finish so that
    // listeners find only the error. A query that was never started is ended here too, under its
    // initial name.
    ResultData.reset();
    Finish();
}

void GameSparksQuery::Finish() {
    // The routine is dropped and isDone set before the listeners run, so a listener sees a
    // finished query, and a ForcePurge from inside one returns at once.
    op = {};
    isDone = true;
    FinishListeners.Emit(*this);
}

float GameSparksQuery::GetResultDataFloat(const std::string& key, float defaultValue) const {
    const float* value = GetResultData<float>(key);
    return value ? *value : defaultValue;
}

bool GameSparksQuery::GetResultDataBool(const std::string& key, bool defaultValue) const {
    const bool* value = GetResultData<bool>(key);
    return value ? *value : defaultValue;
}

int GameSparksQuery::GetResultDataInt(const std::string& key, int defaultValue) const {
    // Only a value stored as int32_t matches: one stored as int64_t gives the default, even if it
    // would fit.
    const int32_t* value = GetResultData<int32_t>(key);
    return value ? *value : defaultValue;
}

std::shared_ptr<GSData> GameSparksQuery::GetResultDataGSData(const std::string& key) const {
    const auto* value = GetResultData<std::shared_ptr<GSData>>(key);
    return value ? *value : nullptr;
}

GameSparksQuery::ResponseHandler GameSparksQuery::Guarded(ResponseHandler handler) {
    // An answer can outlive the query, so the lock comes first and isDone is read only through a
    // live cell. An empty handler is accepted and ignored.
    return [alive = std::weak_ptr(self), handler = std::move(handler)](const GSEventResponse& response) {
        const auto query = alive.lock();
        if (query && !(*query)->isDone && handler) handler(response);
    };
}

GameSparksQuery::UploadUrlResponseHandler GameSparksQuery::GuardedUploadUrl(UploadUrlResponseHandler handler) {
    return [alive = std::weak_ptr(self), handler = std::move(handler)](const GSUploadUrlResponse& response) {
        const auto query = alive.lock();
        if (query && !(*query)->isDone && handler) handler(response);
    };
}

void GameSparksQuery::DebugLog(std::string_view text) const {
    if (debugOutput) Log::Info("[GS query] {}", text);
}

void GameSparksQuery::Start(Routine routine, std::string displayName) {
    op = std::move(routine);
    name = std::move(displayName);
}

void GameSparksQuery::ClaimTag(UniqueQueryTag tag) {
    uniqueTag = tag;
}

std::string GameSparksQuery::TimeoutText(std::string_view prefix) {
    return fmt::format("{}{} s)", prefix, requestTimeOut);
}

Routine GameSparksQuery::AwaitAnswer(std::shared_ptr<Wait> wait, std::string timeoutPrefix, bool* timedOut) {
    wait->remaining = requestTimeOut;
    // The time is checked before the answer, so one that comes in the step where the time runs out is too late.
    while (wait->waiting) {
        co_await NextFrame();
        // With frames of 2 s the remainder goes 8, 6, 4, 2, 0 and the wait ends on the fifth. If
        // the answer came while the request was being sent, the flag is clear already and the loop
        // is never entered.
        wait->remaining -= Time::UnscaledDelta();
        if (wait->remaining <= 0) {
            error = TimeoutText(timeoutPrefix);
            if (timedOut) *timedOut = true;
            co_return;
        }
    }
}

Routine GameSparksQuery::Download(std::string url, std::string timeoutPrefix, std::string errorPrefix,
                                  std::shared_ptr<HttpRequest>* done) {
    GameSparksManager* manager = GameSparksManager::Instance();
    // The manager is fetched again after each suspension because it may have gone or changed
    // meanwhile. Waiting for a slot is not timed; the countdown starts once the request is made.
    while (!manager || !manager->SecureWebRequestLock(*this)) {
        co_await NextFrame();
        manager = GameSparksManager::Instance();
    }
    const std::shared_ptr<HttpRequest> request = HttpClient::Instance().Get(url, {}, MaxDownloadBytes());
    float remaining = requestTimeOut;
    while (!request->IsDone()) {
        co_await NextFrame();
        remaining -= Time::UnscaledDelta();
        if (remaining <= 0) {
            if (GameSparksManager* current = GameSparksManager::Instance()) current->ReleaseWebRequestLock(*this);
            request->Cancel();
            error = TimeoutText(timeoutPrefix);
            co_return;
        }
    }
    if (GameSparksManager* current = GameSparksManager::Instance()) current->ReleaseWebRequestLock(*this);
    if (!request->Error().empty()) {
        error = errorPrefix + request->Error();
    } else if (request->Status() < 200 || request->Status() > 299) {
        // A page that says the file is not there is no level.
        error = fmt::format("{}HTTP status {}", errorPrefix, request->Status());
    } else {
        *done = request;
    }
}

// Percent-encodes what follows the first occurrence of the folder and the one character after it,
// which is taken as the separator. With the folder "files", "files/a b.gz" becomes
// "files/a%20b.gz", or "files/a+b.gz" without spacesAsPercent. A further slash becomes %2F and a
// percent sign %25, so the name must not be encoded already. A link without the folder, or ending
// with it, comes back unchanged.
std::string GameSparksQuery::EscapeLevelLink(const std::string& url, std::string_view folder, bool spacesAsPercent) {
    const size_t found = url.find(folder);
    if (found == std::string::npos || found + folder.size() >= url.size()) return url;
    const size_t split = found + folder.size() + 1;
    std::string escaped;
    // Unsigned, because std::isalnum must not be given a negative char, and a UTF-8 byte such as
    // 0xC3 has to print as %C3.
    for (const unsigned char c : url.substr(split)) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            escaped += static_cast<char>(c);
        } else if (c == ' ') {
            escaped += spacesAsPercent ? "%20" : "+";
        } else {
            escaped += fmt::format("%{:02X}", c);
        }
    }
    return url.substr(0, split) + escaped;
}

int GameSparksQuery::ParseValueToInt(const GSData& data, const std::string& key, int defaultReturnValue) {
    const BCGSValue* value = data.Find(key);
    if (!value) return defaultReturnValue;
    std::string failure;
    std::optional<double> number = std::visit(
        [&](const auto& held) -> std::optional<double> {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                // A null value counts as 0, whereas a missing key gives the default.
                return 0.0;
            } else if constexpr (std::is_same_v<T, bool>) {
                return held ? 1.0 : 0.0;
            } else if constexpr (std::is_arithmetic_v<T>) {
                return static_cast<double>(held);
            } else if constexpr (std::is_same_v<T, std::string>) {
                std::optional<double> parsed = ParseNumberText(held);
                if (!parsed) failure = "Input string was not in a correct format.";
                return parsed;
            } else {
                failure = "Object cannot be converted to a number.";
                return std::nullopt;
            }
        },
        value->kind);
    if (number) {
        // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
        // 4. The range is checked on the double, since casting one that does not fit is undefined;
        // NaN fails both comparisons and ends in the default.
        const double rounded = std::nearbyint(*number);
        if (rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()) {
            return static_cast<int>(rounded);
        }
        failure = "Value was either too large or too small for an Int32.";
    }
    const std::string* text = value->As<std::string>();
    Log::Error("Could not cast value with key {} ({}) to an integer: {}\n{}", key, text ? *text : BCGSJson::To(*value),
               failure, "at GameSparksQuery::ParseValueToInt");
    return defaultReturnValue;
}

Routine GameSparksQuery::Ask(std::function<void(ResponseHandler)> send, ResponseHandler read,
                             std::string timeoutPrefix) {
    auto wait = std::make_shared<Wait>();
    // The flag is raised before the send because the handler may run inside it; raised later, it
    // would overwrite that answer and the query would wait until the time-out.
    wait->waiting = true;
    send(Guarded([wait, read](const GSEventResponse& response) {
        wait->waiting = false;
        if (read) read(response);
    }));
    co_await AwaitAnswer(wait, std::move(timeoutPrefix), nullptr);
}

Routine GameSparksQuery::AskAboutCode(std::string code, std::string badCodeText,
                                      std::function<void(const std::string&, ResponseHandler)> send,
                                      ResponseHandler read, std::string timeoutPrefix) {
    const std::optional<std::string> sanitized = SanitizeSnapshotCode(code);
    if (!sanitized) {
        error = std::move(badCodeText);
        co_return;
    }
    // The lambda refers to the code and the sender in this routine's frame, which stays in place
    // until Ask ends.
    co_await Ask([&](ResponseHandler handler) { send(*sanitized, std::move(handler)); }, std::move(read),
                 std::move(timeoutPrefix));
}

Routine GameSparksQuery::NoOp() {
    co_return;
}

void GameSparksQuery::WakeUp() {
    if (GameSparksManager* manager = GameSparksManager::Instance()) {
        manager->InvalidateExistingQueries(UniqueQueryTag::WakeUp);
    }
    Start(NoOp(), "Wake Up GameSparks");
    // The tag is claimed only after the older queries were ended, so that this query does not
    // carry it during that call.
    ClaimTag(UniqueQueryTag::WakeUp);
}

void GameSparksQuery::SendSimpleRequest(std::string eventKey, EventData eventData, bool returnScriptData) {
    std::string displayName = "Simple request (" + eventKey + ")";
    Start(SimpleRequestRoutine(std::move(eventKey), std::move(eventData), returnScriptData), std::move(displayName));
}

Routine GameSparksQuery::SimpleRequestRoutine(std::string eventKey, EventData eventData, bool returnScriptData) {
    // The code is replaced in the routine's own copy of the data. A "code" that is not a string
    // counts as invalid too, and then nothing is sent.
    if (GSEventValue* code = FindEntry(eventData, "code")) {
        const std::string* text = std::get_if<std::string>(code);
        std::optional<std::string> sanitized = text ? SanitizeSnapshotCode(*text) : std::nullopt;
        if (!sanitized) {
            error = "Invalid code was supplied";
            co_return;
        }
        *code = *sanitized;
    }
    auto wait = std::make_shared<Wait>();
    wait->waiting = true;
    // The handler may use the query directly because Guarded drops the call once the query is done
    // or gone.
    sendSimpleRequest(eventKey, eventData, Guarded([this, wait, returnScriptData](const GSEventResponse& response) {
                          wait->waiting = false;
                          if (response.HasErrors()) {
                              error = "Error in response: " + response.JSONString();
                              return;
                          }
                          // Script data, with any "error" entry in it, is looked at only when the
                          // caller asked for it.
                          if (!returnScriptData) return;
                          std::shared_ptr<GSData> scriptData = response.ScriptData();
                          if (!scriptData) {
                              error = "No scriptdata in response.";
                          } else if (scriptData->ContainsKey("error")) {
                              error = scriptData->GetString("error").value_or(BCGSJson::To(*scriptData->Find("error")));
                          } else {
                              ResultData = ResultMap{{"scriptData", scriptData}};
                          }
                      }));
    co_await AwaitAnswer(wait, "Timeout while waiting for response (", nullptr);
}

}  // namespace brambleton
