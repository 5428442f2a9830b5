/*
 * Takes the peers of a match from a freshly loaded scene to the START phase. OnStart prepares the
 * level everywhere; the host then waits for the others in stages and kicks those who take too
 * long, while a client looks up the match id. The host's beacons allow the clients to report that
 * their scene is ready, after which the host has the first pieces placed and announces the start.
 * A second wait, for SetupStart, ends when the splash is gone, and postSetupStart then releases
 * what was waiting for it.
 */
#include <numeric>

#include "engine/net/net_call.h"
#include "engine/net/net_connection.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "engine/system/math/random.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/hud/emote_system.h"
#include "game/hud/lives_display_controller.h"
#include "game/hud/mods_display_controller.h"
#include "game/match/control/match_kit.h"
#include "game/match/game_control.h"
#include "game/menus/elements/loading_interstitial_splash.h"
#include "game/menus/elements/pause_fade.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/piece_messages.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"
#include "game/net/players/network_player_tracker.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/matchmaking/gamesparks_matchmaking_lobby.h"
#include "game/online/matchmaking/matchmaker.h"
#include "game/pieces/active_block.h"
#include "game/pieces/catalogue/placeable_metadata.h"
#include "game/platform/analytic_event.h"
#include "game/platform/rich_presence_manager.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/stage/grid/graphpaper.h"
#include "game/stage/level.h"

namespace brambleton {
namespace {

/// Far from every level, so that neither camera sees what the other does.
constexpr Vec3 OverlayPosition{1000, 1000, 0};

// Seconds.
constexpr float BeaconInterval = 0.5f;
constexpr float ReloadPause = 2;
// Counted from the scene load; a client holds back its scene report for this long at most while
// the match id is missing.
constexpr float MatchGuidTimeLimit = 5;
constexpr float LobbyQueryInterval = 0.5f;

// With half a second for each attempt, the reads take at least 2.5 seconds before the client gives
// up.
constexpr int LobbyQueryAttempts = 5;

template <class T>
Ref<T> LastInScene() {
    // Inactive objects count too. Of several the last one found is taken, and none gives null.
    std::vector<Ref<T>> all = Scene::FindAll<T>(Inactive::Include);
    return all.empty() ? nullptr : all.back();
}

// Serves both NewMatchEvent and GameStartEvent, so both must accept mode, level and snapshot code
// in this order.
template <class Event>
void AnnounceMatch() {
    const GameState& state = GameState::GetInstance();
    GameEventManager::SendEvent(
        Event{GameSettings::GetInstance().GameMode(), state.SelectedLevel, state.currentSnapshotInfo.snapshotCode});
}

void ShowPresence() {
    const GameState& state = GameState::GetInstance();
    RichPresenceManager::Instance().SetGamePresenceString(
        state.SelectedLevel, GameSparksQuery::GetFormattedSnapshotCode(state.currentSnapshotInfo.snapshotCode),
        GameSettings::GetInstance().GameMode(), LobbyManager::instance()->IsInOnlineGame());
}

/// Whether the first player who has not come into the level yet has an animal, and so is expected.
bool IsPlayerOnTheWay(const NetworkPlayerTracker& tracker) {
    // A GameNetID of 0 marks a player without a game object. If entry 0 is in and entry 1 is not,
    // entry 1 alone decides; with everyone in, the answer is false and the wait ends.
    for (int index = 0; index < tracker.NumPlayers(); ++index) {
        const NetworkPlayerTracker::NetPlayerInfo entry = tracker.GetPlayerInfoByIndex(index);
        if (entry.GameNetID != 0) continue;
        const LobbyPlayer* player = tracker.GetLobbyPlayer(entry.NetworkNumber);
        return player && player->PlayerStatus() >= LobbyStatus::CHARACTER;
    }
    return false;
}

void ReportForLocalPlayers(const NetworkPlayerTracker& tracker, void (*report)(GamePlayer&)) {
    for (GamePlayer* player : tracker.GetGamePlayers()) {
        // Whether the player is local is asked inside the callback, once the player is
        // initialized, and not at the time of the call.
        player->RunAfterInitialized([player, report] {
            if (player->IsLocalPlayer()) report(*player);
        });
    }
}

/// Null unless analytics are on and there is a lobby to tie them to.
MatchmakingLobby* LobbyForAnalytics() {
    return AnalyticsWrapper::EnabledOnPlatform() ? Matchmaker::CurrentMatchmakingLobby() : nullptr;
}

}  // namespace

NetworkPlayerTracker& GameControl::Tracker() {
    // Needs a running lobby session with a tracker; callers get a reference and make no null test.
    return *LobbyManager::instance()->PlayerTracker;
}

void GameControl::OnStart() {
    // Must come first: the steps below use the level that it finds, such as the unit buffer of the
    // camera.
    findLevelObjects();
    fadeOut = LoadingInterstitialSplash::Instance();
    kit->pauseFade->GetObject().SetActive(true);
    UICamera->GetObject().Teleport(OverlayPosition);
    AimEmoteWheels();
    // Resets the counts and the clock before NewMatchEvent goes out, so that its listeners do not
    // meet the values of the last match.
    ResetGameState();
    AnnounceMatch<NewMatchEvent>();
    AdoptLevelPieces();
    if (livesDisplayController) livesDisplayController->Initialize();

    // Set before the routine starts, which clears it when the wait is over. Clients do not set it
    // here.
    if (HasAuthority()) waitingForPlayers = true;
    StartRoutine(HasAuthority() ? waitForNetworkPlayers() : queryGamesparksLobby());

    MainCamera->smoothFollowCamOn = false;
    MainCamera->SetUnitBuffer(LevelLayout);
    ShowPresence();
    if (kit->modsDisplayControllerTemplate)
        kit->modsDisplayControllerTemplate.Instantiate({.parent = &UICamera->GetObject()});
}

void GameControl::findLevelObjects() {
    // The session may have moved on before a slow client's copy starts.
    if (Scene::Name() == AssociatedScene) {
        LevelLayout = LastInScene<Level>();
        graphPaper = LastInScene<Graphpaper>();
    }
    if (LevelLayout) {
        MainCamera->SetBounds(LevelLayout->GetCameraBounds());
        if (HasAuthority()) unlockOffset = Random().Range(0, Count(LevelLayout->UnlockSpawnLocations));
    }
    // In the treehouse a missing level or graph paper is not reported as an error.
    if (LobbyManager::IsInTreehouse()) return;
    if (!LevelLayout) Log::Error("No level layout!");
    if (!graphPaper) Log::Error("No Graph Paper!");
}

void GameControl::AimEmoteWheels() const {
    for (const LobbyPlayer* player : LobbyManager::instance()->GetLobbyPlayers()) {
        if (!player->IsLocalPlayer()) continue;
        if (player->EmoteSystem) {
            player->EmoteSystem->SceneCamera = MainCamera->useCamera;
            player->EmoteSystem->UICamera = UICamera;
        } else {
            Log::Error("Lobby Player {} ({}) has no EmoteSystem", player->networkNumber, player->playerName);
        }
    }
}

void GameControl::ResetGameState() {
    GameState& state = GameState::GetInstance();
    state.ResetPieceCount();
    state.Paused = false;
    state.TimeStarted = Time::Now();
    state.TimeElapsed = 0;
    msgToDestroyBlocks.clear();
}

void GameControl::AdoptLevelPieces() {
    // Works on a copy of the global list, so that changes to it during the loop do no harm.
    for (const Ref<Placeable>& piece : std::vector(Placeable::AllPlaceables())) {
        if (!piece) continue;
        Object& object = piece->GetObject();
        // A piece that is merely filed under some scene object moves to the top of the scene. One
        // that belongs to a ParentPiece stays where it is.
        if (!piece->ParentPiece && object.Parent() && object.Find<PlaceableMetadata>()) object.SetParent(nullptr);
        if (Ref<ActiveBlock> block = piece.As<ActiveBlock>()) {
            activeBlocks.push_back(block);
            block->SetActive(false);
        }
    }
}

// The host's side

Routine GameControl::waitForNetworkPlayers() {
    // The three rules differ in whom they give up on: this one kicks a number without a game
    // player, the next also one whose player is not initialized.
    const auto kickIfAbsent = [](int number) {
        if (!Tracker().GetGamePlayer(number)) KickSilentPlayer(number);
    };
    const auto kickIfUninitialized = [](int number) {
        const GamePlayer* player = Tracker().GetGamePlayer(number);
        if (!player || !player->Initialized()) KickSilentPlayer(number);
    };
    // Unlike the other two, this rule passes over a number that has no game player.
    const auto kickIfUnready = [](int number) {
        const GamePlayer* player = Tracker().GetGamePlayer(number);
        if (player && !(player->SceneInitDone && player->Initialized())) KickSilentPlayer(number);
    };

    co_await NextFrame();
    // The stages build on each other: game objects, then ids, then initialization. Each call
    // counts its time from zero, so a slow peer can use up the limit in more than one stage.
    co_await WaitForPeers([] { return IsPlayerOnTheWay(Tracker()); }, kickIfAbsent);
    co_await WaitForPeers([] { return Tracker().WaitingForIDs(); }, kickIfAbsent);
    co_await WaitForPeers([] { return Tracker().WaitingForGamePlayerInit(); }, kickIfUninitialized);

    // The host reports for its own players here, because ReportSceneInitWhenReady returns early on
    // the host.
    NotifySceneInitDone();
    // Clients do not report before they have heard a beacon, so the beacons must run during the
    // wait below. They repeat for those who begin to listen late.
    const RoutineHandle beacons = StartRoutine(SendBeacons());
    Log::Info("Waiting for scene init");
    co_await WaitForPeers([] { return Tracker().WaitingForSceneInit(); }, kickIfUnready);
    // The routine loops without end and has to be stopped through its handle.
    beacons.Stop();

    if (LobbyManager::instance()->reloadingScene) {
        co_await Seconds(ReloadPause);
        LobbyManager::instance()->reloadingScene = false;
    }
    waitingForPlayers = false;
    Log::Info("Done waiting for players");
    RpcDoInitialPlacement();
    // Comes back through handleEvent, which calls SetupStart on the host, so the initial placement
    // is requested before it.
    AnnounceMatch<GameStartEvent>();
}

// Returns without waiting a frame if the condition is false at the start. Both functions are taken
// by value because the routine keeps them across its waits. After the time limit it returns
// normally, and the caller goes on without those who were given up on.
Routine GameControl::WaitForPeers(std::function<bool()> waiting, std::function<void(int)> giveUpOn) {
    // Unscaled time keeps the limit running while the game's own time is slowed or stopped.
    for (float waited = 0; waiting(); waited += Time::UnscaledDelta()) {
        if (waited >= PeerTimeLimit) {
            for (const LobbyPlayer* player : LobbyManager::instance()->GetLobbyPlayers()) {
                // The condition does not say who is late, so giveUpOn gets the number of every
                // player who is not the host's own and decides for itself. Slot 0 is number 1.
                if (!player->IsOwnPlayer()) giveUpOn(player->Slot() + 1);
            }
            // Lets the session take the kicked players out, so that what follows does not count on them.
            co_await NextFrame();
            co_return;
        }
        co_await NextFrame();
    }
}

void GameControl::KickSilentPlayer(int networkNumber) {
    LobbyManager& session = *LobbyManager::instance();
    // The message has to go out first, while the connection that carries it is still open.
    session.IssueKickMessage(networkNumber, KickReasons::NONE);

    // The connection drops before the host hears its own message.
    if (GamePlayer* player = Tracker().GetGamePlayer(networkNumber)) player->WasKicked = true;
    // Turns the number back into a slot: number 3 is the member at 2. A member without a
    // connection is left at that.
    if (const NetLobbyMember* member = session.MemberAt(networkNumber - 1); member && member->PlayerConnection()) {
        member->PlayerConnection()->Disconnect();
    }
}

Routine GameControl::SendBeacons() {
    while (true) {
        RpcHostReadyBeacon();
        co_await RealSeconds(BeaconInterval);
    }
}

void GameControl::OnReadyToStart() {
    if (!deferredNetworkSurrogateMessages.empty()) Log::Info("Sending deferred network surrogate spawned messages");
    // The list is emptied before the loop, so a message deferred again on the way goes into the
    // fresh list, not the one being read. All of them go out ahead of the START phase.
    for (const auto& [surrogate, pieceID] : std::exchange(deferredNetworkSurrogateMessages, {})) {
        AnnounceSurrogate(surrogate, pieceID);
    }
    Log::Info("Sending signal to start phase");
    GameEventManager::SendEvent(StartPhaseEvent{GamePhase::START});
    RpcStartPhase(GamePhase::START);
    phase = GamePhase::START;
}

Routine GameControl::WaitForSetupStart(Action runAfter) {
    // Who has been kicked may linger for a while, and is not waited for again.
    const auto isLate = [](const GamePlayer* player) {
        // A missing player is not late, so someone who has left does not hold up the start.
        return player && !player->WasKicked && !(player->SetupStartDone && player->Initialized());
    };
    const auto anyIsLate = [isLate] { return std::ranges::any_of(Tracker().GetGamePlayers(), isLate); };
    const auto kickIfLate = [isLate](int number) {
        if (!isLate(Tracker().GetGamePlayer(number))) return;
        LobbyManager::instance()->IssueKickMessage(number, KickReasons::NONE);
    };

    if (anyIsLate()) Log::Info("Waiting for all players to finish SetupStart");
    co_await WaitForPeers(anyIsLate, kickIfLate);

    // A splash that is back because the match is being left stays.
    if (fadingToLobby || GoingBackToMainMenu) co_return;
    // A splash already on its way out is not told to fade again; the loop below just waits until
    // it is hidden.
    if (IsSplashUp()) fadeOut->FadeOut();
    while (fadeOut && fadeOut->State() != UISplashScreen::STATE::HIDE) co_await NextFrame();
    runAfter();
    // Set after runAfter, so that whatever waits in WaitForPostSetupStart finds its work done. If
    // the match is being left, the routine returns earlier and neither step happens.
    postSetupStart = true;
}

// Every peer's side

bool GameControl::IsSplashUp() const {
    using enum UISplashScreen::STATE;
    return fadeOut && (fadeOut->State() == FADING_IN || fadeOut->State() == SHOW);
}

void GameControl::RpcHostReadyBeacon() {
    REMOTE_CALL(RpcHostReadyBeacon);
    // Repeated beacons set the same flag again and change nothing.
    hostBeaconReceived = true;
}

void GameControl::ReportSceneInitWhenReady() {
    // The first call just marks that an update has run, so the report goes out on the second call
    // at the earliest.
    if (!std::exchange(firstUpdateDone, true)) return;
    if (HasAuthority() || !hostBeaconReceived || sceneInitNotificationSent) return;
    // The match id is asked for last, once ids and players are settled. When it too is settled the
    // report follows at once, so the timeout warning is logged a single time.
    if (Tracker().WaitingForIDs() || Tracker().WaitingForGamePlayerInit() || !IsMatchGuidSettled()) return;
    NotifySceneInitDone();
    sendClientAnalytics();
    sceneInitNotificationSent = true;
}

bool GameControl::IsMatchGuidSettled() {
    const MatchmakingLobby* lobby = LobbyForAnalytics();
    if (!lobby) return true;
    // Stores the id as a side effect. With no id after 3 seconds the answer is false and the next
    // call tries again; from 5 seconds on it is true and the id stays empty.
    matchGuid = lobby->GetMatchGuid();
    if (!matchGuid.empty()) return true;
    if (Time::SinceSceneLoad() < MatchGuidTimeLimit) return false;
    Log::Warning("MatchGUID timed out. Analytics for this client will not be associated with this match.");
    return true;
}

// Called by the host from its wait and by a client after a beacon. It sets again what
// PrepareToReload takes back.
void GameControl::NotifySceneInitDone() {
    Log::Info("Marking scene init as done for local players...");
    ReportForLocalPlayers(Tracker(), [](GamePlayer& player) { player.CmdSetSceneInitDone(true); });
}

void GameControl::NotifySetupStartDone() {
    // True at once, while the reports below may still wait for players to be initialized.
    localSetupStartDone = true;
    Log::Info("Marking SetupStart as done for local players...");
    ReportForLocalPlayers(Tracker(), [](GamePlayer& player) { player.CmdSetupStartDone(); });
}

Routine GameControl::WaitForPostSetupStart(Action runAfter) {
    while (!postSetupStart) co_await NextFrame();
    // If the setup is already over, this runs without waiting a frame.
    runAfter();
}

Routine GameControl::queryGamesparksLobby() {
    // Null for any other kind of lobby, and then neither the loop nor the message at the end runs.
    // The shared pointer keeps the record alive across the waits.
    const auto lobby = std::dynamic_pointer_cast<GamesparksMatchmakingLobby>(Matchmaker::Instance().CurrentLobby);
    for (int attempt = 0; lobby && matchGuid.empty() && attempt < LobbyQueryAttempts; ++attempt) {
        // Empty means no answer yet, false a failed read. The callback shares ownership, so it may
        // answer late without harm, and a new object for each attempt keeps a late answer from
        // counting for the next one.
        const auto succeeded = std::make_shared<std::optional<bool>>();
        lobby->GetLobbyData([succeeded](bool success) { *succeeded = success; });
        co_await RealSeconds(LobbyQueryInterval);
        // The record reads nothing for a caller while another read is under way, nor without a back end, and then
        // never answers: once it reads no more, an attempt without an answer has failed.
        while (!succeeded->has_value() && lobby->GettingData()) co_await NextFrame();
        // No answer counts as a failure. A read that succeeds but brings an empty id also leads to
        // another attempt.
        if (succeeded->value_or(false)) matchGuid = lobby->GetMatchGuid();
    }
    if (lobby && matchGuid.empty()) Log::Info("The lobby record gave no match id in {} reads", LobbyQueryAttempts);
}

void GameControl::sendClientAnalytics() {
    const MatchmakingLobby* lobby = LobbyForAnalytics();
    if (!lobby) return;
    matchGuid = lobby->GetMatchGuid();

    int localPlayers = 0;
    for (const Player* seated : PlayerManager::GetInstance().SeatedPlayers()) {
        const LobbyPlayer* player = seated->AssociatedLobbyPlayer();
        // A seated player without a lobby player is neither reported nor counted.
        if (!player) continue;
        ++localPlayers;
        // The sum of the outfit numbers: 2, 0 and 5 are sent as 7, and an empty list as 0.
        const int outfits = std::reduce(player->characterOutfitsList.begin(), player->characterOutfitsList.end());
        AnalyticEvent::CharacterPickedEvent(matchGuid, player->PickedAnimal, outfits, player->handicap);
    }
    // Follows the loop because it needs the full count of local players. After a timeout it is
    // sent with an empty id.
    AnalyticEvent::MatchStartClientEvent(matchGuid, localPlayers, ZoomCamera::GlobalCameraTime(),
                                         ZoomCamera::LocalCameraTime());
}

}  // namespace brambleton
