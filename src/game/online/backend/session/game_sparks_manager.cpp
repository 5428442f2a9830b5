/*
 * Runs the main user's session as a set of flags stepped once a frame, and owns the queries that
 * depend on it. ConnectNow stores callbacks and marks an attempt as wanted; OnUpdate then pumps
 * the client and the queries, StepSignIn sends the request once the client is available, and
 * OnAndroidAnswer settles the result. `connecting`, `connected` and `retryConnect` tie these steps
 * together, so a path that ends an attempt has to set them before it reports. The user's id also
 * releases the lobby players waiting in `gsidWaits`. Subclasses supply the transport through the
 * virtual methods.
 */
#include "game/online/backend/session/game_sparks_manager.h"

#include "engine/scene/frame/time.h"
#include "engine/scene/objects/object.h"
#include "engine/system/files/preferences.h"
#include "engine/system/log.h"
#include "game/net/players/lobby_player.h"
#include "game/online/backend/requests/bcgs_data.h"
#include "game/online/backend/requests/bcgs_instance.h"
#include "game/online/backend/session/backend_sign_in_details.h"

namespace brambleton {
namespace {

constexpr float failedSignInRetryDelay = 2;  ///< Seconds.

/// How the back end names the platform of an outside account.
std::optional<std::string> BackendPlatformKey(SocialPlatform platform) {
    switch (platform) {
        case SocialPlatform::Steam: return "ST";
        case SocialPlatform::PSN: return "PSN";
        case SocialPlatform::XboxLive: return "XB";
        case SocialPlatform::Nintendo: return "SWITCH";
        case SocialPlatform::Origin: return "EA";
        default: return std::nullopt;
    }
}

}  // namespace

GameSparksManager* GameSparksManager::Instance() {
    return instance ? &*instance : nullptr;
}

void GameSparksManager::OnCreate() {
    // The scene carries each kind of manager; the setting keeps one.
    if (Preferences::GetText("backendForm", "scripts") != FormName()) return DestroyComponent();
    Log::Info("GSManager Awake. Instance: {}", instance ? instance->GetObject().Name() : "");
    if (instance) return GetObject().Destroy();
    instance = this;
    authenticatedUsing = AuthSource::NONE;
    onAwake();
    GetObject().KeepAcrossScenes();
}

void GameSparksManager::OnDestroy() {
    // A manager turned away in OnCreate stops here, so it cannot shut down the client that the
    // live one uses.
    if (instance.Get() != this) return;
    Log::Info("[Net] Shutting down Backend Manager");
    cleanup();
}

void GameSparksManager::OnUpdate() {
    // Pump steps the client before StepSignIn asks whether it is available, so the request can
    // leave in the very frame that starts the sign-in.
    if (std::exchange(firstFrame, false)) ConnectNow();
    Pump();
    if (signInRunning) StepSignIn();
    if (frozenCodeRunning) frozenCodeRunning = StepFrozenLobbyCode(false);
    StepGSIDWaits();
    if (waitingForGSAvailable && Available()) {
        // Cleared first, because AuthenticateByDevice sets it again if it still has to wait.
        waitingForGSAvailable = false;
        AuthenticateByDevice();
    }
}

void GameSparksManager::Pump() {
    onUpdate();
    if (connected) {
        stalledTimer = 0;
        // Walks a copy, because an update can run listeners that create or purge queries. New ones
        // get their first step next frame. The second IsDone check drops a query in the frame it
        // ends, whether its own update or another's listener ended it.
        std::vector<std::shared_ptr<GameSparksQuery>> running = queries;
        for (const auto& query : running) {
            if (!query->IsDone()) query->Update();
            if (query->IsDone()) {
                std::erase(queries, query);
                queriesInWebRequest.erase(query.get());
            }
        }
        if (!Available()) {
            connecting = connected = false;
            Log::Info("connecting = {}", false);
        }
    }
    // With automatic retry off, a query created before the sign-in completes is ended here as
    // well, so callers that need its answer should first wait for ConnectNow's callback.
    if (!connected && !allowAutoRetry && !queries.empty()) PurgeAllQueries();
    if (!connected && allowAutoRetry) {
        if (!queries.empty() && !connecting) {
            if (autoRetryDelay > 0) {
                autoRetryDelay -= Time::UnscaledDelta();
            } else {
                autoRetryDelay = 0;
                retryConnect = true;
            }
        }
        stalledTimer = queries.empty() ? 0 : stalledTimer + Time::UnscaledDelta();
    }
    if (stalledTimer > purgeTimeout) {
        stalledTimer = 0;
        Log::Info("Backend queries were stalled for more than {} seconds - purging all queries.", purgeTimeout);
        PurgeAllQueries();
    }
    if (!connected && !connecting && retryConnect && allowAutoRetry) ConnectNow();
    if (!connected && !connecting && retryConnect && !allowAutoRetry) {
        // The online indicators ask for a retry while they show that the back end is away; without it a back end
        // that was down at the start would stay away until the player found some other way to sign in.
        autoRetryDelay -= Time::UnscaledDelta();
        if (autoRetryDelay <= 0) ConnectNow();
    }
}

void GameSparksManager::PurgeAllQueries() {
    // A listener may create a query while these end: it is kept, and stepped or purged in its turn.
    std::vector<std::shared_ptr<GameSparksQuery>> purged = std::move(queries);
    queries.clear();
    for (const auto& query : purged) {
        Log::Info("Purging {}...", query->Name());
        query->ForcePurge();
        queriesInWebRequest.erase(query.get());
    }
}

std::shared_ptr<GameSparksQuery> GameSparksManager::CreateQuery(bool debugOutput) {
    std::shared_ptr<GameSparksQuery> query = createQuery(debugOutput);
    // The list shares ownership, so a caller may drop the returned pointer and the query still
    // runs, as WakeUp does.
    queries.push_back(query);
    return query;
}

void GameSparksManager::InvalidateExistingQueries(GameSparksQuery::UniqueQueryTag tag) {
    int count = 0;
    // Purging can run listeners that change `queries`, so the loop walks a copy. Nothing is
    // removed from the list here; Pump drops the queries that are done.
    std::vector<std::shared_ptr<GameSparksQuery>> listed = queries;
    for (const auto& query : listed) {
        if (query->Tag() != tag || query->IsDone()) continue;
        query->ForcePurge();
        queriesInWebRequest.erase(query.get());
        ++count;
    }
    if (count == 0) return;
    // Indexed by the tag's number, so the names must follow the order of UniqueQueryTag, and a new
    // tag needs an entry. The message joins "quer" to its ending: 1 gives "query was", 3 gives
    // "queries were".
    static constexpr std::string_view tagNames[] = {"None", "SetHeartbeat", "SetLobbyData", "WakeUp"};
    Log::Warning("{} existing quer{} purged (Tag: {})", count, count == 1 ? "y was" : "ies were",
                 tagNames[static_cast<int>(tag)]);
}

void GameSparksManager::WakeUp() {
    CreateQuery(false)->WakeUp();
}

// A holder that asks again succeeds without taking a second place; with 8 holders a ninth query is
// refused and has to ask later. The set stores bare addresses, so an entry must go before its
// query is destroyed, or the place stays taken and a new query at that address passes for the
// holder.
bool GameSparksManager::SecureWebRequestLock(const GameSparksQuery& query) {
    if (queriesInWebRequest.contains(&query)) return true;
    if (static_cast<int>(queriesInWebRequest.size()) >= maxQueriesInWebRequest) return false;
    queriesInWebRequest.insert(&query);
    return true;
}

void GameSparksManager::ReleaseWebRequestLock(const GameSparksQuery& query) {
    queriesInWebRequest.erase(&query);
}

void GameSparksManager::EnableRetry(float delay) {
    // The first request stands: after EnableRetry(5), EnableRetry(1) leaves the delay at 5. While
    // connected the request is only kept, and Pump counts down once the connection is gone.
    if (retryConnect) return;
    retryConnect = true;
    autoRetryDelay = delay;
}

void GameSparksManager::ConnectNow(std::function<void(bool)> done) {
    MainUserBanned = false;
    if (done) signInWaiters.push_back(std::move(done));
    bool wasRunning = connecting || connected;
    ConnectWithAndroid();
    // Already signed in, nothing new starts: the caller may go on at once.
    if (connected && !wasRunning) ReportSignIn(true);
    // For a session that already stands, the callbacks run inside this call, before ConnectNow
    // returns.
    if (connected && wasRunning && !connecting) ReportSignIn(true);
    // Each call restarts the lobby code fetch and its waiting time, even when the user is already
    // signed in.
    frozenCodeRunning = StepFrozenLobbyCode(true);
}

// Only marks the attempt; StepSignIn sends it from OnUpdate, since the client may not be available
// yet. The early return keeps it to one attempt at a time.
void GameSparksManager::ConnectWithAndroid() {
    autoRetryDelay = 0;
    if (connected || connecting) return;
    connecting = true;
    signInRunning = true;
}

void GameSparksManager::ReportSignIn(bool signedIn) {
    // Taken out first, so a callback that calls ConnectNow again adds to a fresh list and not to
    // the one being walked.
    std::vector<std::function<void(bool)>> waiting = std::move(signInWaiters);
    signInWaiters.clear();
    for (auto& done : waiting) done(signedIn);
}

void GameSparksManager::StepSignIn() {
    connecting = true;
    if (!Available()) return;  // no limit on this wait
    signInRunning = false;
    // Ends the attempt before any request goes out. Clearing `retryConnect` lets EnableRetry ask
    // again, and the flags are reset before ReportSignIn because a callback may start a new
    // attempt.
    auto abort = [this](std::string_view reason) {
        Log::Error("{}", reason);
        connecting = false;
        autoRetryDelay = failedSignInRetryDelay;
        retryConnect = false;
        ReportSignIn(false);
    };
    const BackendSignInDetails* details = BackendSignInDetails::Find();
    if (!details || !details->Ready()) return abort("Connection to backend aborted - ParsleyManager not initialized");
    Log::Info("Backend: attempting to connect with Android");
    std::string code = details->AuthCode();
    std::string playerId = details->PlayerId();
    if (code.empty() || playerId.empty()) {
        return abort("Connection to backend aborted - couldn't get Android Auth Details");
    }
    connecting = true;
    connected = false;
    // Makes EnableRetry do nothing while the request is out; OnAndroidAnswer clears it.
    retryConnect = true;
    sendAndroidConnectRequest(code, playerId, [this](const Answer& answer) { OnAndroidAnswer(answer); });
}

void GameSparksManager::OnAndroidAnswer(const Answer& answer) {
    bool failed = !answer || answer->ContainsKey("error");
    if (failed) {
        Log::Warning("Couldn't connect backend to Android: {}", answer ? answer->JSON() : "null");
        autoRetryDelay = failedSignInRetryDelay;
    } else {
        std::string name = answer->GetString("displayName").value_or("");
        Log::Info("Successfully connected backend to Android ({})", name);
        autoRetryDelay = 0;
        connected = true;
        authenticatedUsing = AuthSource::ANDROID;
        mainUserDisplayName = name;
        // This may emit OnAuthenticated, so `connected` and the user's name are set before it.
        SetMainUserGSID(answer->GetString("userId").value_or(""));
        // When the answer brings no level, a second request asks for it, and the waiting callbacks
        // may run before the level is known.
        if (!ReadPermissionLevel(answer->GetObject("scriptData"))) {
            sendAccountDetailsRequest([this](const Answer& details) { onAccountDetailsResponse(details); });
        }
    }
    retryConnect = false;
    connecting = false;
    ReportSignIn(!failed);
}

void GameSparksManager::SetMainUserGSID(const std::string& id) {
    bool wasEmpty = mainUserGSID.empty();
    mainUserGSID = id;
    // Emits only on the change from no id to an id: "" to "a" emits, "a" to "b" does not.
    if (wasEmpty && !id.empty()) OnAuthenticated.Emit();
}

bool GameSparksManager::ReadPermissionLevel(const std::shared_ptr<BCGSData>& scriptData) {
    // A level that does not read as a number is logged there, and counts as none.
    mainUserPermissionLevel =
        scriptData ? GameSparksQuery::ParseValueToInt(GSData(scriptData->BaseData()), "permissionLevel", 0) : 0;
    if (mainUserPermissionLevel != 0) return true;
    Log::Info("[Net] Backend Auth: Could not read permission level for main user.");
    return false;
}

void GameSparksManager::onAccountDetailsResponse(const Answer& answer) {
    // The result is ignored, so a level still missing is not asked for again; the user stays at 0,
    // while admin levels start at 10.
    ReadPermissionLevel(answer ? answer->GetObject("scriptData") : nullptr);
}

void GameSparksManager::FindAndSetPlayerGSID(LobbyPlayer& player, std::function<void(bool)> done) {
    // A player who has an id already is left as is, and `done` is not called.
    if (!player.GSID.empty()) return;
    Log::Info("FindAndSetPlayerGSID: Finding GSID for {}...", player.playerName);
    gsidWaits.push_back({Ref<LobbyPlayer>(&player), std::move(done)});
    StepGSIDWaits();
}

void GameSparksManager::StepGSIDWaits() {
    // Returning true drops the wait. `done` is called only when the id is handed over; if the
    // player is gone or the 10 seconds run out, the wait ends without it.
    std::erase_if(gsidWaits, [this](GSIDWait& wait) {
        if (!mainUserGSID.empty()) {
            if (wait.player) {
                Log::Info("FindAndSetPlayerGSID: Using main user GSID for Player {}", wait.player->playerName);
                wait.player->CmdSetGSID(mainUserGSID);
                if (wait.done) wait.done(true);
            }
            return true;
        }
        wait.budget -= Time::UnscaledDelta();
        if (wait.budget > 0) return false;
        Log::Error("Timeout while waiting for main user GSID, aborting...");
        return true;
    });
}

void GameSparksManager::AuthenticateByDevice() {
    if (connected) return;
    if (!Available()) {
        waitingForGSAvailable = true;  // the frame's step tries again once the client can send
        return;
    }
    BCGSInstance::Instance().DeviceAuthenticationRequest(nullptr, [this](const AuthenticationResponse& answer) {
        // Only a non-empty user id counts as signed in. Both outcomes clear `connecting` and
        // `retryConnect`, so a later EnableRetry can act again.
        if (!answer.UserId() || answer.UserId()->empty()) {
            Log::Error("Could not authenticate with device.");
        } else {
            connected = true;
            authenticatedUsing = AuthSource::DEVICE;
            mainUserDisplayName = answer.DisplayName().value_or("");
            SetMainUserGSID(*answer.UserId());
        }
        connecting = false;
        retryConnect = false;
    });
}

void GameSparksManager::CheckPlatformUserBan(SocialPlatform platform, const std::string& platformUserId,
                                             std::function<void(bool)> done) {
    std::shared_ptr<GameSparksQuery> query = CreateQuery(false);
    GameSparksQuery::EventData data;
    // A platform the back end has no key for is sent without one; the account's id is what it looks up.
    if (std::optional<std::string> key = BackendPlatformKey(platform)) SetEntry(data, "playerPlatform", *key);
    SetEntry(data, "playerPlatformId", platformUserId);
    // Connected before the request is sent, so an early end is not missed. `done` is called
    // without a check and must not be empty.
    query->FinishListeners.ConnectForever([done = std::move(done)](GameSparksQuery& finished) {
        if (finished.HasError()) {
            Log::Error("Error while checking platform user ban: {}", finished.Error());
            return done(false);
        }
        if (const auto* scriptData = finished.GetResultData<std::shared_ptr<GSData>>("scriptData");
            scriptData && *scriptData) {
            // A missing value reads as 0, not banned; any other number means banned.
            const int isBanned = (*scriptData)->GetInt("isBanned").value_or(0);
            Log::Info("Found value for isBanned: {}", isBanned);
            return done(isBanned != 0);
        }
        // Tells an entry that could not be used from one that is absent, for the log only; both
        // answer false.
        if (finished.ResultData && finished.ResultData->contains("scriptData")) {
            Log::Error("Could not cast ScriptData");
        } else {
            Log::Error("No ScriptData was returned");
        }
        done(false);
    });
    query->SendSimpleRequest("GetBanInfoFromExternalId", std::move(data), true);
}

}  // namespace brambleton
