/*
 * Takes the player into an online lobby, keeps a hosted lobby findable, and clears up on leaving.
 * Creating a lobby locks the chosen region, onLobbyCreated then fills the record and starts the
 * heartbeat, and OnUpdate notices the lobby and starts the wait for a seated player that ends in
 * the treehouse load. A hosted lobby opens to others later, once hosting has started and the
 * host's IP addresses are written. The flags isOwner, waitingForLobby and inRelayMatch tie these
 * steps together, and LeaveLobbySubModule resets them after its last message to searchers.
 */
#include "game/online/matchmaking/relay_matchmaker.h"

#include <fmt/format.h>

#include <fstream>

#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/system/log.h"
#include "engine/system/text/strings.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/core/events/user_message_events.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/util/scene_manager_wrapper.h"
#include "game/net/loading_cover.h"
#include "game/net/lobby_manager.h"
#include "game/net/lobby_manager_manager.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/local_lobby.h"
#include "game/online/matchmaking/relay_constants.h"
#include "game/online/matchmaking/server_connection_data.h"

namespace brambleton {
namespace {

constexpr float ReasonDisplayTime = 3;   ///< Seconds.
constexpr int LeftLobbyProgress = -100;  ///< Match progress that tells searchers the lobby is gone.

std::string RegionName(const std::shared_ptr<AvailableRegion>& region) {
    return region ? region->name : "none";
}

// Null for a value outside the four modes; the treehouse then loads without a sound.
const char* LobbySound(GameMode mode) {
    switch (mode) {
        case GameMode::FREEPLAY: return "Lobby_Freeplay";
        case GameMode::CREATIVE: return "Lobby_Normal";
        case GameMode::PARTY: return "Lobby_PartyMode";
        case GameMode::CHALLENGE: return "Lobby_Challenge";
    }
    return nullptr;
}

/// The program's own command line, as the system keeps it.
std::vector<std::string> ProcessArguments() {
    // Linux ends each argument here with a zero byte, and the first one is the program itself. If
    // the file cannot be opened, the list is empty.
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> args;
    for (std::string arg; std::getline(file, arg, '\0');) args.push_back(arg);
    return args;
}

}  // namespace

void RelayMatchmaker::OnStart() {
    if (instance != this) return;
    failedHeartbeatQueries = 0;
    StartRoutine(findExternalIP());
    getStartupArguments();
}

void RelayMatchmaker::OnUpdate() {
    if (instance != this) return;
    if (!FadeOut) FadeOut = LoadingCover::Instance();
    if (waitingForLobby && IsInLobby() && (inSocialLobby || !socialLobbyRequired)) {
        // Cleared before the routine starts, or the next frame would start a second one.
        waitingForLobby = false;
        StartRoutine(startGameOnInput());
    }
}

// The slots.

void RelayMatchmaker::CreateLobby() {
    // The selection can still change while the lobby is being set up, for instance when a ping
    // measurement ends and picks the fastest region. onLobbyCreated and CreateMatch put this one
    // back.
    SessionLockedRelayRegion = GameSettings::GetInstance().SelectedRegion;
}

void RelayMatchmaker::FindLobbies(LobbyListingCallback callback) {
    currentLobbyListCallback = std::move(callback);
    searching = true;
    LoadingSearchIndicator = true;
}

// A manual connection counts at once. Otherwise the relay setting decides which flag is read, so
// changing that setting during a lobby changes the answer.
bool RelayMatchmaker::IsInLobby() const {
    if (manualConnection) return true;
    return GameSettings::GetInstance().UseRelay ? inRelayMatch : inPlatformLobbyNoRelay;
}

void RelayMatchmaker::JoinLobby(const std::string& /*lobbyID*/, bool /*useCode*/,
                                std::function<void(bool)> /*callback*/) {
    GameSettings::GetInstance().RelayServerConnectionData = nullptr;
    joiningLobby = true;
}

void RelayMatchmaker::JoinGameManual() {
    waitingForLobby = true;
    manualConnection = true;
    CurrentLobby = std::make_shared<LocalLobby>();
    // The session waits to be told where it goes; without a relay that is the host itself.
    GameSettings& settings = GameSettings::GetInstance();
    settings.RelayServerConnectionData =
        std::make_shared<ServerConnectionData>(ServerConnectionData{settings.NetworkAddress, settings.NetworkPort});
}

void RelayMatchmaker::OnLobbyManagerHostingStarted() {
    StartRoutine(MakeLobbyJoinable());
}

// Into the treehouse.

Routine RelayMatchmaker::startGameOnInput() {
    Log::Info("[Net] Waiting for controller assignment");
    waitingForController = true;
    while (PlayerManager::GetInstance().SeatedPlayers().empty()) co_await NextFrame();
    co_await NextFrame();
    waitingForController = false;
    Log::Info("[Net] Attempting to load Treehouse");
    // The wait for a player has no time limit, so the lobby may be gone by now.
    if (IsInLobby()) {
        StartGameTreehouse();
    } else {
        LeaveLobby(Localization::Translate("Network/XB1/LostConnection"), UserMsgPriority::lo);
    }
}

void RelayMatchmaker::StartGameTreehouse() {
    FadeOut = LoadingCover::Instance();
    if (!FadeOut) return;
    // The routine runs on the manager and not on this matchmaker, so it checks that the matchmaker
    // is still there before it uses it.
    LobbyManagerManager::Instance().StartRoutine(FadeOutToLoad(this, FadeOut));
    FadeOut->Cover();
}

// Loads the treehouse once the screen is covered. If the cover disappears the wait ends and the
// scene loads all the same.
Routine RelayMatchmaker::FadeOutToLoad(Ref<RelayMatchmaker> matchmaker, Ref<LoadingCover> cover) {
    while (cover && !cover->Covering()) co_await NextFrame();
    if (const char* sound = LobbySound(GameSettings::GetInstance().GameMode()); sound && matchmaker) {
        Audio::Post(sound, matchmaker->GetObject());
    }
    co_await SceneManagerWrapper::DoGentleSceneLoad(std::string(LobbyManager::TreehouseScene));
}

// The host.

void RelayMatchmaker::onLobbyCreated(bool success) {
    if (!success) {
        lastLobbyResult = false;
        return;
    }
    if (!CurrentLobby) return Log::Error("No lobby object was set up.");
    GameSettings& settings = GameSettings::GetInstance();
    lastLobbyResult = true;
    // Must come before UpdateLobbyRuleData, which does nothing for a player who is not the owner.
    isOwner = true;
    CurrentLobby->SetPlayerCount(0);
    CurrentLobby->AddKickedPlayer("");
    CurrentLobby->SetLobbyVersion(settings.MatchmakingNumber());
    CurrentLobby->SetMatchProgress(0);
    CurrentLobby->SetLobbyPort(settings.NetworkPort);
    // Nobody can reach the host yet; MakeLobbyJoinable opens the lobby when the addresses are in
    // the record.
    SetJoinability(false);
    CurrentLobby->SetUsingRelay(settings.UseRelay);
    UpdateLobbyRuleData();
    CurrentLobby->SetLobbyTag(settings.lobbyTag);
    CurrentLobby->SetLobbyDisallowCrossplay(!settings.CrossPlatformToggle);

    startingLobby = false;
    // Together with the flag set in either branch below, this lets OnUpdate start the way into the
    // treehouse.
    waitingForLobby = true;
    if (CurrentLobby->GetUsingRelay()) {
        Log::Info("Non Xbox Player OnLobbyCreate\n");
        settings.SelectedRegion = SessionLockedRelayRegion;
        const GameSparksManager* backEnd = GameSparksManager::Instance();
        HandleSession(true, backEnd ? backEnd->MainUserGSID() : "", backEnd ? backEnd->MainUserDisplayName() : "",
                      nullptr, "");
        CreateMatch();
    } else {
        manualConnection = true;
        inPlatformLobbyNoRelay = true;
    }
    // Stops the heartbeat of an earlier lobby so that two do not run side by side. The new one
    // starts after the branches above because its loop ends when IsInLobby is false.
    heartbeat.Stop();
    heartbeat = StartRoutine(hostHeartbeat());
}

void RelayMatchmaker::CreateMatch() {
    GameSettings& settings = GameSettings::GetInstance();
    inRelayMatch = true;
    settings.SelectedRegion = SessionLockedRelayRegion;
    CurrentLobby->SetLobbyRegion(SessionLockedRelayRegion);
    Log::Info("[Net] Hosting a relayed match at {}:{} in region {}", settings.NetworkAddress, settings.NetworkPort,
              RegionName(SessionLockedRelayRegion));
}

Routine RelayMatchmaker::MakeLobbyJoinable() {
    Log::Info("Before finding external IP");
    co_await findExternalIP();
    Log::Info("After finding external IP - Lobby is owner {}", IsLobbyOwner());
    // The player may have left while the addresses were being looked up.
    if (!IsLobbyOwner() || !CurrentLobby) co_return;
    CurrentLobby->SetLobbyExternalIP(myExternalIP);
    CurrentLobby->SetLobbyInternalIP(myInternalIP);
    // Comes after the addresses, so that a lobby shown as joinable already says where its host is.
    SetJoinability(true);
    Log::Info("Got ip adresses and set joinability to true.");
}

Routine RelayMatchmaker::hostHeartbeat() {
    // The answer to a heartbeat may come after this matchmaker is destroyed, so the callback holds
    // a reference that it can test.
    const Ref<RelayMatchmaker> self = this;
    while (isOwner && IsInLobby() && CurrentLobby) {
        CurrentLobby->SetLastHeartbeat(int(CurrentLobby->GetServerTime()), [self](bool success) {
            if (!self) return Log::Warning("Ignored heartbeat response -- Matchmaker destroyed");
            self->OnHeartbeatWritten(success);
        });
        co_await Seconds(HeartbeatInterval);
    }
}

// Counts failures in a row, and only in the treehouse of a session that is not all local; in any
// other case the count returns to 0. With a limit of 3, two failures followed by a success start
// again from 0, while a third failure in a row aborts the game.
void RelayMatchmaker::OnHeartbeatWritten(bool success) {
    const Ref<LobbyManager> session = LobbyManager::instance();
    if (success || !session || session->AllLocal || !InTreehouse()) {
        failedHeartbeatQueries = 0;
        return;
    }
    ++failedHeartbeatQueries;
    if (failedHeartbeatQueries < GameSettings::GetInstance().maxFailedHeartbeatChecks) return;
    Log::Error("Failed to set lobby heartbeat {} times in a row -- going back to main menu.", failedHeartbeatQueries);
    failedHeartbeatQueries = 0;
    LobbyManagerManager::AbortGameInProgressGracefully(Localization::Translate("Network/XB1/LostConnection"));
}

void RelayMatchmaker::UpdateLobbyRuleData() {
    if (!isOwner || !CurrentLobby) return;
    const GameSettings& settings = GameSettings::GetInstance();
    CurrentLobby->SetLobbyLimitType(settings.GameLimitType());
    switch (settings.GameLimitType()) {
        case GameLimitType::ROUNDS: CurrentLobby->SetLobbyLimitAmount(settings.MaxRounds()); break;
        case GameLimitType::TIME: CurrentLobby->SetLobbyLimitAmount(settings.MaxTime()); break;
        // Other limit types have no amount, and 0 replaces what an earlier type left in the
        // record.
        default: CurrentLobby->SetLobbyLimitAmount(0); break;
    }
    CurrentLobby->SetLobbyPointLimit(settings.MaxScore());
    CurrentLobby->SetLobbyGameMode(settings.GameMode());
    CurrentLobby->SetLobbyUsingMods(Modifiers::GetInstance().IsNonDefault());
    const auto preset = settings.GetCurrentRuleset();
    // Rules that were edited, are absent or did not come with the game are listed as "Custom". The
    // test for null stands before IsPremade is read, and it also ensures that the name below is
    // taken from a real preset.
    const bool custom = settings.HasDirtyRuleset() || !preset || !preset->IsPremade;
    CurrentLobby->SetLobbyRulePreset(custom ? "Custom" : preset->Name);
}

// Leaving.

void RelayMatchmaker::LeaveLobbySubModule(const std::string& reason, UserMsgPriority priority) {
    joiningLobby = false;
    CleanUpPlayers();
    if (!reason.empty()) {
        Log::Info("[Net] {}", reason);
        ShowUserMessage({.Text = reason, .Duration = ReasonDisplayTime, .Priority = priority});
    }
    // A connection made by JoinGameManual sets neither flag, so it has no platform lobby to leave
    // and skips to the reset below.
    if (inPlatformLobbyNoRelay || inRelayMatch) {
        if (isOwner && CurrentLobby) {
            // Searchers must see the lobby gone, so these go out now, ahead of any send in flight, and the leave
            // does not wait for the answer.
            CurrentLobby->SetMatchProgress(LeftLobbyProgress);
            SetJoinability(false);
            CurrentLobby->SendLobbyDataNow();
            heartbeat.Stop();
        }
        // Comes after the owner's last send, which still needs the lobby.
        leavePlatformLobby();
        isOwner = false;
        inRelayMatch = false;
    }
    CurrentLobby = nullptr;
    manualConnection = false;
    waitingForLobby = false;
    startingLobby = false;
    lastLobbyResult = false;
    // Sent after the reset, so listeners find no current lobby and no manual connection.
    GameEventManager::SendEvent(LobbyLeftEvent{});
    GameSettings& settings = GameSettings::GetInstance();
    // A host or a manual connection may have used another port; the next session starts from the
    // default again.
    settings.NetworkPort = RelayConstants::CLIENT_PORT;
    Log::Info("[Net] Left the lobby; next session at {}:{} in region {}", settings.NetworkAddress, settings.NetworkPort,
              RegionName(settings.SelectedRegion));
}

// Start-up and session bookkeeping.

void RelayMatchmaker::getStartupArguments() {
    // Debug arguments, split at spaces, replace the real command line altogether.
    const std::string& debugArgs = GameSettings::GetInstance().DebugLaunchArgs;
    std::vector<std::string> args;
    if (!debugArgs.empty()) {
        for (std::string_view word : Split(debugArgs, ' ')) args.emplace_back(word);
    } else {
        args = ProcessArguments();
    }
    std::string joined;
    // Joined without separators, for the log alone: "-a" and "b" show as "-ab".
    for (const std::string& arg : args) joined += arg;
    Log::Info("CheckOnStart: {}. Args being used: {}", checkOnStart, joined);
    if (checkOnStart < 1) {
        // Counted before the check, so from 0 the arguments are acted on once and a later call
        // only logs them.
        ++checkOnStart;
        CheckStartupArguments(args);
    }
}

}  // namespace brambleton
