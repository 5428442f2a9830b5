/*
 * Creates, finds, joins and refreshes lobby records on the GameSparks back end, on top of the
 * relay layer. CreateLobby and JoinLobby start a routine that waits for the sign-in, or one that
 * retries while the back end is not available. Either leads to a query through RunLobbyQuery,
 * whose answer comes back to a gamesparks handler that fills CurrentLobby and reports through
 * onLobbyCreated or onLobbyJoined. The flags startingLobby and joiningLobby carry the state across
 * these steps. Once a create or join query goes out, doUpdates lets StepLobbyRecord send or
 * re-read the record from OnUpdate.
 */
#include "game/online/matchmaking/gamesparks_matchmaker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/localization.h"
#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "engine/system/math/random.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/network_events.h"
#include "game/core/events/user_message_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/net/lobby_manager_manager.h"
#include "game/net/messages/session_messages.h"
#include "game/net/players/lobby_player.h"
#include "game/online/backend/answers/gs_data.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/online/matchmaking/gamesparks_matchmaking_lobby.h"
#include "game/online/matchmaking/server_connection_data.h"
#include "game/online/relay/service/brt_online_connector.h"
#include "game/online/relay/service/service.h"

namespace brambleton {
namespace {

// Seconds.
constexpr float RetryFirstWait = 1;
constexpr float RetryWait = 3;
constexpr float JoinMessageTime = 3;
constexpr float CreateFailureMessageTime = 2;

void ShowProblem(const char* term, float seconds) {
    ShowUserMessage({.Text = Localization::Translate(term), .Duration = seconds, .Priority = UserMsgPriority::hi});
}

/// The errors of an answer as one JSON text.
std::string ErrorsOf(const GSEventResponse& answer) {
    std::shared_ptr<GSData> errors = answer.Errors();
    return errors ? errors->JSON() : answer.JSONString();
}

// Lays out 122 random bits as a version 4 UUID. The literal 4 is the version digit. The mask
// 0x3fff with 0x8000 forces the variant, so the fourth group runs from 8000 to bfff: top bits of
// 0xffff become 0x3fff and then 0xbfff.
std::string NewGuid() {
    RandomSource& random = Random();
    const uint64_t high = random.Next();
    const uint64_t low = random.Next();
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xffff, high & 0xfff,
                       0x8000 | ((low >> 48) & 0x3fff), low & 0xffffffffffffULL);
}

GameSparksManager* BackEnd() {
    return GameSparksManager::Instance();
}

// Available does not yet mean signed in; Connected tells that, and WaitForSignIn covers the time
// between.
bool BackEndAvailable() {
    GameSparksManager* manager = BackEnd();
    return manager && manager->Available();
}

/// The answer of a lobby query, or, when the query ended without one, its own error in the answer's place.
struct LobbyAnswer {
    std::shared_ptr<GSData> scriptData;
    std::string errors;  ///< Empty for an answer that succeeded.
    bool failed = false;
};

/// Runs a lobby query so that its handler hears exactly once: with the answer, or with the query's error when it
/// timed out or was purged.
void RunLobbyQuery(const std::function<void(GameSparksQuery&, GameSparksQuery::LobbyCallback)>& start,
                   std::function<void(const LobbyAnswer&)> handler) {
    GameSparksManager* manager = BackEnd();
    if (!manager) {
        // Here the handler runs before this function returns. A caller must therefore set its own
        // state, such as startingLobby, before the call, or it would overwrite what the handler
        // has just reset.
        handler({.errors = "No back end", .failed = true});
        return;
    }
    // Shared because both callbacks below outlive this call. Whichever runs first sets it and
    // reports; the other then finds it set and returns.
    auto heard = std::make_shared<bool>(false);
    std::shared_ptr<GameSparksQuery> query = manager->CreateQuery(false);
    // Attached before the query is started, so that a query which ends during its start is still
    // heard.
    query->FinishListeners.ConnectForever([heard, handler](GameSparksQuery& done) {
        if (std::exchange(*heard, true)) return;
        handler({.errors = done.HasError() ? done.Error() : "The back end gave no answer", .failed = true});
    });
    start(*query, [heard, handler](const GSEventResponse& answer) {
        if (std::exchange(*heard, true)) return;
        handler({.scriptData = answer.ScriptData(),
                 .errors = answer.HasErrors() ? ErrorsOf(answer) : "",
                 .failed = answer.HasErrors()});
    });
}

}  // namespace

REGISTER_COMPONENT(GamesparksMatchmaker);

// These texts are not the ones that SocialLobbyToJoin compares: PSN is "PS4" here and "PSN" there,
// so the two tables cannot be merged. A platform without a case is sent as "STEAM".
std::string GamesparksMatchmaker::GetLobbyPlatformString(SocialPlatform platform) {
    switch (platform) {
        case SocialPlatform::Steam: return "STEAM";
        case SocialPlatform::PSN: return "PS4";
        case SocialPlatform::XboxLive: return "XBOXONE";
        case SocialPlatform::Nintendo: return "SWITCH";
        case SocialPlatform::Android: return "ANDROID";
        case SocialPlatform::Origin: return "ORIGIN";
        default: Log::Warning("Couldn't find lobby platform string for this platform; returning STEAM"); return "STEAM";
    }
}

int GamesparksMatchmaker::SkillScore(float quality) {
    const OnlineOptions& settings = GameSettings::GetInstance();
    const float mid = settings.MidMatchQuality;
    const auto min = static_cast<float>(settings.QualityScoreMin);
    const auto max = static_cast<float>(settings.QualityScoreMax);
    float score = 0;
    if (quality < 0) {
        score = 0;
    } else if (mid <= 0) {
        // A middle at or beyond either end leaves only one of the two lines. Handling both cases
        // before the general ones also keeps the divisions by mid and by 1 - mid from dividing by
        // zero.
        score = quality * max;
    } else if (mid >= 1) {
        score = (1 - quality) * min;
    } else if (quality < mid) {
        score = (1 - quality / mid) * min;
    } else {
        score = (quality - mid) * max / (1 - mid);
    }
    // In the default rounding mode a half goes to the even neighbour, so 2.5 becomes 2 and 3.5
    // becomes 4.
    return static_cast<int>(std::nearbyint(score));
}

// The object's life.

void GamesparksMatchmaker::OnCreate() {
    Matchmaker::OnCreate();
}

void GamesparksMatchmaker::OnStart() {
    RelayMatchmaker::OnStart();
    // The true subscribes and the false in OnDestroy unsubscribes; both must name the same event
    // types, or the matchmaker would stay registered for one after its end.
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent, GameEndEvent>(this, true);
}

void GamesparksMatchmaker::OnUpdate() {
    StepLobbyRecord();
    RelayMatchmaker::OnUpdate();
}

void GamesparksMatchmaker::OnDestroy() {
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent, GameEndEvent>(this, false);
}

void GamesparksMatchmaker::handleEvent(const GameEvent& e) {
    // Only sets a flag: the re-read happens in StepLobbyRecord, so several messages within one
    // frame cost a single query. The flag stays set while the record still has unsent changes.
    if (MessageIn<MsgLobbyDataUpdated>(e)) forceLobbyUpdate = true;
    if (const auto* ended = e.As<GameEndEvent>(); ended && ended->GameCompleted) ++MatchesPlayed;
}

void GamesparksMatchmaker::leavePlatformLobby() {
    RelayMatchmaker::leavePlatformLobby();
    leaveSocialLobby();
}

// Creating a lobby.

void GamesparksMatchmaker::CreateLobby() {
    RelayMatchmaker::CreateLobby();
    if (inPlatformLobbyNoRelay || startingLobby) {
        startingLobby = false;
        Log::Error("[Net] Can't create a lobby because this client is already in one");
        return;
    }
    if (BackEndAvailable()) {
        StartRoutine(createAfterGameSparksAuth());
    } else {
        lastLobbyResult = false;
        StartRoutine(retryCreateGamesparksLobby());
    }
}

// Returns true while the caller should wait another frame, and takes that frame's time off the
// timer. False means only that waiting is over: signed in, no sign-in under way, no back end, or
// time used up. Callers must therefore test Connected afterwards. Unscaled time keeps the limit
// the same when the game is slowed or paused.
bool GamesparksMatchmaker::WaitForSignIn(float& timer) const {
    const GameSparksManager* manager = BackEnd();
    if (!manager || manager->Connected() || !manager->Connecting() || timer <= 0) return false;
    timer -= Time::UnscaledDelta();
    return true;
}

Routine GamesparksMatchmaker::createAfterGameSparksAuth() {
    float timer = maxAuthWaitTime;
    while (WaitForSignIn(timer)) co_await NextFrame();
    // The back end is looked up again because frames may have passed since CreateLobby found it
    // available.
    if (BackEnd() && BackEnd()->Connected()) {
        attemptToCreateGamesparksLobby();
    } else {
        Log::Error("[Net] Cannot create lobby: could not authenticate with backend.");
        startingLobby = false;
    }
}

// Looks for the back end after 1 second and then every 3. With maxRetries at 5 and no other
// creation in the way, the looks come at 1, 4, 7, 10 and 13 seconds, and the player is told of the
// failure at 16.
Routine GamesparksMatchmaker::retryCreateGamesparksLobby() {
    co_await Seconds(RetryFirstWait);
    int attempts = maxRetries;
    for (;;) {
        // A lobby may have been entered during one of the waits, in which case there is nothing
        // left to create.
        if (inPlatformLobbyNoRelay) co_return;
        if (attempts <= 0) {
            startingLobby = false;
            Log::Error("[Net] Backend is not available, cannot create lobby.");
            ShowProblem("Network/Problem joining the lobby", JoinMessageTime);
            co_return;
        }
        // Another creation is out: wait for it to end, without spending an attempt.
        while (startingLobby) co_await NextFrame();
        Log::Warning("Retrying  backend lobby creation {} more times", attempts);
        --attempts;
        Log::Info("[Net] Trying again to create backend lobby");
        if (BackEndAvailable()) {
            attemptToCreateGamesparksLobby();
            co_return;
        }
        startingLobby = false;
        co_await Seconds(RetryWait);
    }
}

void GamesparksMatchmaker::attemptToCreateGamesparksLobby() {
    // Set before the query because its failure may be reported at once, and gamesparksMatchCreated
    // then clears the flag.
    startingLobby = true;
    Log::Info("Starting the backend lobby");
    doUpdates = true;
    RunLobbyQuery([](GameSparksQuery& query, GameSparksQuery::LobbyCallback done) { query.CreateMatch(done); },
                  [this, alive = Ref<GamesparksMatchmaker>(this)](const LobbyAnswer& answer) {
                      // The answer can come after this component is gone, so the reference is
                      // tested before any member is touched. The handlers recognise a failure by a
                      // non-empty error text, hence the empty one for success.
                      if (alive) gamesparksMatchCreated(answer.scriptData, answer.failed ? answer.errors : "");
                  });
}

void GamesparksMatchmaker::gamesparksMatchCreated(const std::shared_ptr<GSData>& scriptData,
                                                  const std::string& errors) {
    if (!errors.empty()) {
        Log::Info("[Net] Problem creating lobby: {}", errors);
        ShowProblem("Network/ProblemConnectingToGameSparks", CreateFailureMessageTime);
        startingLobby = false;
        lastLobbyResult = false;
        onLobbyCreated(false);
        return;
    }
    std::shared_ptr<GamesparksMatchmakingLobby> lobby = GamesparksMatchmakingLobby::CreateNewLobby("", true);
    std::string id;
    // The record is accepted in two shapes: nested under "match", or with its fields directly in
    // the script data. In both, the owner's ID serves as the match ID.
    if (std::shared_ptr<GSData> match = scriptData ? scriptData->GetGSData("match") : nullptr) {
        if (std::optional<std::string> code = match->GetString("lobbyCode")) lobby->SetLobbyCode(*code);
        id = match->GetString("ownerID").value_or("");
    } else if (scriptData && scriptData->ContainsKey("ownerID")) {
        id = scriptData->GetString("ownerID").value_or("");
        if (std::optional<std::string> code = scriptData->GetString("lobbyCode")) lobby->SetLobbyCode(*code);
    } else {
        Log::Info("LobbyCode Not Set\n");
    }
    Log::Info("GS MatchID: {}", id);
    // Without an ID the record could not be addressed later, so the answer counts as a failed
    // creation and CurrentLobby is left alone.
    if (id.empty()) {
        onLobbyCreated(false);
        startingLobby = false;
    } else {
        Log::Info("Created lobby: {}", id);
        lobby->MatchID = id;
        lobby->SetLobbyOwner(BackEnd() ? BackEnd()->MainUserDisplayName() : "");
        const GameSettings& settings = GameSettings::GetInstance();
        lobby->SetLobbyVisibility(settings.lobbyPrivacy);
        lobbyAnalyticsGuid = NewGuid();
        lobby->SetLobbyGuid(lobbyAnalyticsGuid);
        Log::Info("[Net] The lobby {} the relay", settings.UseRelay ? "uses" : "does not use");
        // CurrentLobby must be in place before the report, because overrides of onLobbyCreated
        // work on it, as SwitchMatchmaker does when it sets the platform.
        CurrentLobby = lobby;
        onLobbyCreated(true);
    }
    createSocialLobby();
}

// Searching.

void GamesparksMatchmaker::FindLobbies(LobbyListingCallback callback) {
    RelayMatchmaker::FindLobbies(std::move(callback));
    searching = true;
    const GameSettings& settings = GameSettings::GetInstance();
    RunLobbyQuery(
        [&settings](GameSparksQuery& query, GameSparksQuery::LobbyCallback done) {
            // The toggle is inverted: the argument is true when cross-platform play is switched
            // off.
            query.GetLobbyList(settings.MatchmakingNumber(), settings.RegionFilterIndex,
                               LobbyPlayer::LocalMachinePlatform, !settings.CrossPlatformToggle, done);
        },
        [this, alive = Ref<GamesparksMatchmaker>(this)](const LobbyAnswer& answer) {
            if (alive) gamesparksLobbyList(answer.scriptData, answer.failed ? answer.errors : "");
        });
}

// Scores each record and hands it to the search's callback one at a time, in the order of the
// answer. Ordering the list is left to the receiver.
void GamesparksMatchmaker::gamesparksLobbyList(const std::shared_ptr<GSData>& scriptData, const std::string& errors) {
    if (!errors.empty()) {
        Log::Error("[Net] Problem enumerating lobby list: {}", errors);
        return;
    }
    std::vector<GSData> records;
    if (scriptData) records = scriptData->GetGSDataList("matches").value_or(std::vector<GSData>{});
    for (const GSData& record : records) {
        Matchmaker::LobbyListInfo entry = GamesparksMatchmakingLobby::CreateListEntryFromGSData(record);
        float quality = 0;
        try {
            quality = static_cast<float>(calcMatchQuality(entry.PlayerSkills));
        } catch (const std::exception& failure) {
            Log::Error("Exception while trying to calculate match quality from skill string \"{}\": {}\n",
                       entry.PlayerSkills, failure.what());
            // A skill string that cannot be evaluated costs only its own lobby the quality, and
            // the loop goes on. With a middle between 0 and 1, a quality of 0 earns
            // QualityScoreMin, whereas a negative one would score 0.
            quality = 0;
        }
        entry.CalculatedSkillMatchQuality = quality;
        entry.LobbySkillNum = SkillScore(quality);
        // A record may hold any health score; one at the end of the range must not wrap round to the other.
        entry.CombinedHealthSkill =
            static_cast<int>(std::clamp<int64_t>(int64_t{entry.LobbyHealthNum} + entry.LobbySkillNum,
                                                 std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        if (currentLobbyListCallback) currentLobbyListCallback(entry);
    }
    searching = false;
}

// Joining.

void GamesparksMatchmaker::JoinLobby(const std::string& lobbyID, bool useCode, std::function<void(bool)> callback) {
    RelayMatchmaker::JoinLobby(lobbyID, useCode, callback);
    if (inPlatformLobbyNoRelay) {
        startingLobby = false;
        joiningLobby = false;
        Log::Info("[Net] Can't join a lobby because this client is already in one");
        if (callback) callback(false);
        return;
    }
    if (BackEndAvailable()) {
        GameSparksManager* manager = BackEnd();
        // Without this, a client that is neither signed in nor signing in would fail at once,
        // since WaitForSignIn does not wait unless a sign-in is under way.
        if (!manager->Connecting() && !manager->Connected()) manager->ConnectNow();
        StartRoutine(joinAfterGameSparksAuth(lobbyID, useCode, std::move(callback)));
    } else {
        lastLobbyResult = false;
        StartRoutine(retryJoinGamesparksLobby(lobbyID, useCode, std::move(callback)));
    }
}

// The parameters are taken by value because the routine goes on after JoinLobby has returned, when
// a reference to the caller's string could dangle.
Routine GamesparksMatchmaker::joinAfterGameSparksAuth(std::string lobbyID, bool useCode,
                                                      std::function<void(bool)> callback) {
    float timer = maxAuthWaitTime;
    while (WaitForSignIn(timer)) co_await NextFrame();
    if (BackEnd() && BackEnd()->Connected()) {
        attemptToJoinGamesparksLobby(lobbyID, useCode, std::move(callback));
    } else {
        startingLobby = false;
        LeaveLobby("[Net] Cannot join lobby: could not authenticate with backend.", UserMsgPriority::lo);
    }
}

// Keeps the same timetable as retryCreateGamesparksLobby. Besides startingLobby it has
// joiningLobby to clear, and on giving up it tells the callback.
Routine GamesparksMatchmaker::retryJoinGamesparksLobby(std::string lobbyID, bool useCode,
                                                       std::function<void(bool)> callback) {
    co_await Seconds(RetryFirstWait);
    int attempts = maxRetries;
    for (;;) {
        if (inPlatformLobbyNoRelay) {
            joiningLobby = false;
            co_return;
        }
        if (attempts <= 0) {
            startingLobby = false;
            joiningLobby = false;
            Log::Info("[Net] Backend is not available, cannot join lobby.");
            ShowProblem("Network/Problem joining the lobby", JoinMessageTime);
            if (callback) callback(false);
            co_return;
        }
        while (startingLobby) co_await NextFrame();
        Log::Warning("Retrying backend lobby join {} more times", attempts);
        --attempts;
        Log::Info("[Net] Trying again to join backend lobby");
        if (BackEndAvailable()) {
            // Goes through the sign-in wait instead of querying directly, since a back end that
            // has just become available may still be signing in.
            StartRoutine(joinAfterGameSparksAuth(lobbyID, useCode, callback));
            co_return;
        }
        startingLobby = false;
        co_await Seconds(RetryWait);
    }
}

void GamesparksMatchmaker::attemptToJoinGamesparksLobby(const std::string& lobbyID, bool useCode,
                                                        std::function<void(bool)> callback) {
    Log::Info("Joining the lobby...");
    doUpdates = true;
    RunLobbyQuery(
        [lobbyID, useCode](GameSparksQuery& query, GameSparksQuery::LobbyCallback done) {
            query.GetLobbyData(lobbyID, useCode, done, true);
        },
        [this, alive = Ref<GamesparksMatchmaker>(this), callback](const LobbyAnswer& answer) {
            if (!alive) return;
            // A routine is needed here because the rest of the join waits for the relay service.
            StartRoutine(gamesparksMatchJoined(answer.scriptData, answer.failed ? answer.errors : "", callback));
        });
}

Routine GamesparksMatchmaker::gamesparksMatchJoined(std::shared_ptr<GSData> scriptData, std::string errors,
                                                    std::function<void(bool)> callback) {
    bool joined = true;
    try {
        // JoinFromAnswer writes its verdict into this routine's local, which stays alive while it
        // is awaited. Its exceptions, such as a missing record or a failed relay request, end in
        // the catch below and count as a failed join.
        co_await JoinFromAnswer(scriptData, errors, &joined);
    } catch (const std::exception& failure) {
        Log::Error("Error in gameparksmatchjoined: {}\n", failure.what());
        joined = false;
    }
    if (!joined) joiningLobby = false;
    // Connectivity is asked again because JoinFromAnswer leaves joined true when only that check
    // failed.
    if (callback) callback(joined && CheckHostConnectivity());
}

Routine GamesparksMatchmaker::JoinFromAnswer(std::shared_ptr<GSData> scriptData, std::string errors, bool* joined) {
    startingLobby = false;
    if (!errors.empty()) {
        Log::Info("[Net] Problem joining the lobby: {}", errors);
        // The error text is JSON, so the codes are searched for as substrings. An unknown code
        // takes precedence over a full lobby, and anything else gets the general message.
        const bool noSuchCode = errors.find("codeFind") != std::string::npos;
        const bool full = errors.find("codeFull") != std::string::npos;
        ShowProblem(noSuchCode ? "Network/NoLobbyForCode"
                    : full     ? "Network/matchfull"
                               : "Network/Problem joining the lobby",
                    JoinMessageTime);
        onLobbyJoined(false);
        *joined = false;
        co_return;
    }
    std::shared_ptr<GSData> match = scriptData ? scriptData->GetGSData("match") : nullptr;
    if (!match) throw std::runtime_error("The answer holds no lobby record");
    // Tested before CurrentLobby or the settings change, so a refused platform leaves both as they
    // were. A record without a platform is tested as an empty text.
    if (!CanJoinPlatform(match->GetString(MatchmakingLobby::data_lobbyPlatform).value_or(""))) {
        ShowProblem("Network/Problem joining the lobby", JoinMessageTime);
        onLobbyJoined(false);
        *joined = false;
        co_return;
    }
    std::string socialLobby;
    if (!isOwner) {
        std::shared_ptr<GamesparksMatchmakingLobby> lobby = GamesparksMatchmakingLobby::CreateNewLobby(*match, false);
        CurrentLobby = lobby;
        GameSettings& settings = GameSettings::GetInstance();
        settings.SelectedRegion = lobby->GetLobbyRegion();
        auto server = std::make_shared<ServerConnectionData>();
        co_await BRTOnlineConnector::Service().SendGetServerForGame(lobby->GetLobbyCode(), server);
        // Stored only after the wait, so a request that throws leaves the earlier connection data
        // in place.
        settings.RelayServerConnectionData = server;
        socialLobby = SocialLobbyToJoin(*lobby);
    }
    if (CheckHostConnectivity()) {
        onLobbyJoined(true);
        // The platform's own lobby follows only after the relay layer has been told of the join.
        if (!socialLobby.empty()) joinSocialLobby(socialLobby);
        Log::Info("[Net] Entered lobby: {}", match->GetString("ownerID").value_or(""));
    } else {
        onLobbyJoined(false);
    }
}

// Returns an ID only if the record's social lobby belongs to this machine's platform and none has
// been entered yet. An unlisted type leaves platform empty, which equals no platform, so the
// result is empty too.
std::string GamesparksMatchmaker::SocialLobbyToJoin(const GamesparksMatchmakingLobby& lobby) {
    static const std::pair<const char*, SocialPlatform> types[] = {{"STEAM", SocialPlatform::Steam},
                                                                   {"ORIGIN", SocialPlatform::Origin},
                                                                   {"PSN", SocialPlatform::PSN},
                                                                   {"XBOXONE", SocialPlatform::XboxLive}};
    const std::string type = lobby.GetSocialLobbyType();
    std::optional<SocialPlatform> platform;
    for (const auto& [name, named] : types) {
        if (type == name) platform = named;
    }
    constexpr SocialPlatform local = LobbyPlayer::LocalMachinePlatform;
    // Has an effect only where the local platform is Xbox Live: there the social lobby is required
    // exactly when the record names one of that type.
    if (local == SocialPlatform::XboxLive) socialLobbyRequired = platform == local;
    if (platform != local || enteredSocialLobby) return {};
    return lobby.GetSocialLobbyID();
}

// Keeping the record current.

void GamesparksMatchmaker::StepLobbyRecord() {
    // Other kinds of lobby, such as a LocalLobby, have no back-end record and fail this cast, as
    // does a null pointer.
    auto* lobby = dynamic_cast<GamesparksMatchmakingLobby*>(CurrentLobby.get());
    if (!lobby || !doUpdates) return;
    if (lobby->DataChangedSinceLastSync()) {
        // One timer serves both sending and re-reading. For an owner it stands still while nothing
        // is pending, so after a send the next change waits the full 5 seconds. A joiner's timer
        // also runs between reads: a change made 40 seconds after the last one is sent in the same
        // update.
        timeSinceLastLobbyUpdate += Time::UnscaledDelta();
        if (timeSinceLastLobbyUpdate >= SET_LOBBY_TIME_INTERVAL || forceSendLobbyUpdate) {
            lobby->SendLobbyData({});
            forceSendLobbyUpdate = false;
            timeSinceLastLobbyUpdate = 0;
        }
    } else if (!lobby->IsOwner()) {
        timeSinceLastLobbyUpdate += Time::UnscaledDelta();
        if (timeSinceLastLobbyUpdate >= maxLobbyUpdateWaitTime || forceLobbyUpdate) {
            // Counted before the read starts, so that OnLobbyDataRead already sees this attempt in
            // the total.
            ++getLobbyDataAttempts;
            lobby->GetLobbyData([this, alive = Ref<GamesparksMatchmaker>(this)](bool success) {
                if (alive) OnLobbyDataRead(success);
            });
            timeSinceLastLobbyUpdate = 0;
            forceLobbyUpdate = false;
        }
    }
}

void GamesparksMatchmaker::OnLobbyDataRead(bool success) {
    if (success) {
        // One success clears the count, so only failures in a row add up. With a limit of 2, the
        // first and second log a warning, and the third, 3 <= 2 being false, ends the game.
        getLobbyDataAttempts = 0;
    } else if (getLobbyDataAttempts <= maxGetLobbyDataAttempts) {
        Log::Warning("Couldn't get lobby data.");
    } else {
        LobbyManagerManager::AbortGameInProgressGracefully(Localization::Translate("Network/XB1/LostConnection"));
    }
}

}  // namespace brambleton
