/*
 * Starts or joins a network session shortly after the treehouse arrives, and then keeps it
 * running. OnStart launches a routine that waits for the settings, subscribes to the event bus,
 * connects and queues the seated local players; OnUpdate empties that queue once OnEnteredLobby
 * has opened the way. Network messages and local events meet in handleEvent, which passes them on
 * to the kick, player and mode code. Failed starts and lost connections are reported to
 * `LobbyManagerManager`, whose abort comes back through Disconnect. The `isHost` flag, raised only
 * by OnHostStarted, separates the host's duties from a client's.
 */
#include "game/net/lobby_manager.h"

#include <numeric>

#include "engine/assets/localization.h"
#include "engine/net/net.h"
#include "engine/net/net_connection.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/network_events.h"
#include "game/core/events/player_events.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/stages/round_control.h"
#include "game/core/stages/treehouse_control.h"
#include "game/core/state/game_state.h"
#include "game/net/lobby_manager_manager.h"
#include "game/net/message_relay.h"
#include "game/net/messages/message_ledger.h"
#include "game/net/messages/rule_messages.h"
#include "game/net/messages/session_messages.h"
#include "game/net/players/network_player_tracker.h"
#include "game/online/matchmaking/local_lobby.h"
#include "game/online/matchmaking/matchmaker.h"
#include "game/online/matchmaking/transporter.h"

namespace brambleton {
namespace {

/// Seconds between the treehouse's arrival and the start of the session.
constexpr float ConnectDelay = 1;

}  // namespace

REGISTER_COMPONENT(LobbyManager);

Ref<LobbyManager> LobbyManager::instance() {
    // Asked many times a frame, by every input receiver among others; the cast is made again only when the lobby is
    // another one. A lobby that has gone leaves both references empty, so the answer is then empty too.
    static Ref<NetLobby> lastLobby;
    static Ref<LobbyManager> lastManager;
    const Ref<NetLobby> lobby = Current();
    if (lobby != lastLobby || !lobby) {
        lastLobby = lobby;
        lastManager = lobby.As<LobbyManager>();
    }
    return lastManager;
}

bool LobbyManager::IsInTreehouse() {
    return Scene::Name() == TreehouseScene;
}

void LobbyManager::Describe(Fields& fields) {
    NetLobby::Describe(fields);
    fields.Required("PlayerTracker", PlayerTracker);
}

void LobbyManager::OnCreate() {
    NetLobby::OnCreate();
    SetLobbyScene(std::string(TreehouseScene));
}

void LobbyManager::OnStart() {
    // SetAbortReason keeps the first reason it holds, so one left over from an earlier session
    // would shut out this session's own.
    LobbyManagerManager::Instance().ClearAbortReason();
    StartRoutine(wait3SecondsForLoad());
}

void LobbyManager::OnUpdate() {
    if (readyToAddPlayers) {
        // The backlog is emptied before the loop, so a change to it while a player is being added
        // cannot disturb the iteration.
        for (Player* player : std::exchange(localPlayerBacklog, {})) addLobbyPlayerForLocalPlayer(player);
    }
    ReportPlayerCount();
    if (isHost && !LobbyManagerManager::Instance().IsStopping()) brokenClientSweep.Advance(Time::UnscaledDelta());
    // The exchange stands last in the condition, so the flag is raised only when the host really
    // sees a loss. From then on it blocks the call, and the abort is asked for once instead of
    // every frame.
    if (isHost && Transporter::Instance().LostRelay() && !std::exchange(relayLossHeard, true)) OnRelayDisconnect();
}

void LobbyManager::OnRelayDisconnect() {
    LobbyManagerManager::AbortGameInProgressGracefully(Localization::Translate("Network/Disconnected"));
}

void LobbyManager::OnDestroy() {
    Log::Info("{}", instance() == this ? "LobbyManager being destroyed" : "Destroyed duplicate LobbyManager instance");
    NetLobby::OnDestroy();
}

// Waits without a time limit until the game is to start locally or the relay data is there, then
// for a fixed second. The listener is added before Connect, so events raised while connecting are
// already heard.
Routine LobbyManager::wait3SecondsForLoad() {
    const GameSettings& settings = GameSettings::GetInstance();
    while (!settings.StartLocal && !settings.RelayServerConnectionData) co_await NextFrame();
    co_await Seconds(ConnectDelay);

    ChangeListener(true);
    Connect();
    // They go through the backlog because `readyToAddPlayers` may still be false here; OnUpdate
    // adds them once the lobby has been entered.
    for (Player* player : PlayerManager::GetInstance().SeatedPlayers()) localPlayerBacklog.emplace_back(player);
}

void LobbyManager::ChangeListener(bool adding) {
    GameEventManager::ChangeListener<NetworkClientCleanedUpEvent, NetworkMessageReceivedEvent, LocalPlayerAddedEvent,
                                     LocalPlayerRemovedEvent, StartPhaseEvent>(this, adding);
}

void LobbyManager::handleEvent(const GameEvent& event) {
    if (auto* vote = MessageIn<MsgVoteToKick>(event)) {
        OnVoteToKick(*vote);
    } else if (auto* kick = MessageIn<MsgClientKicked>(event)) {
        kickPlayer(kick->NetworkPlayerNumber, kick->kickReason);
    } else if (auto* left = MessageIn<MsgNetworkClientDisconnected>(event)) {
        GameEventManager::SendEvent(GamePlayerRemovedEvent{left->PlayerNetworkNumber});
    } else if (auto* change = MessageIn<MsgSwitchToMode>(event)) {
        // Only clients take the mode from the message; the host's own settings stay as they are.
        if (!isHost) GameSettings::GetInstance().SetGameMode(change->toMode);
    } else if (auto* cleanedUp = event.As<NetworkClientCleanedUpEvent>()) {
        if (cleanedUp->ConnectionToClient) DestroyPlayersOf(*cleanedUp->ConnectionToClient);
    } else if (auto* added = event.As<LocalPlayerAddedEvent>()) {
        if (readyToAddPlayers) {
            addLobbyPlayerForLocalPlayer(added->NewPlayer);
        } else if (!Contains(localPlayerBacklog, added->NewPlayer)) {
            // Whoever appears before the lobby is entered waits here, and the check above keeps a
            // player who is already queued from being added twice.
            localPlayerBacklog.emplace_back(added->NewPlayer);
        }
    } else if (auto* removed = event.As<LocalPlayerRemovedEvent>()) {
        Log::Info("LocalPlayerRemovedEvent called in LobbyManager");
        // A player who leaves before being added must not stay queued, or OnUpdate would still
        // make a lobby player for them.
        std::erase(localPlayerBacklog, removed->RemovedPlayer);
    } else if (auto* started = event.As<StartPhaseEvent>()) {
        if (started->Phase == GamePhase::PLAY) MessageLedger::Instance().ForgetDeaths();
    }
}

void LobbyManager::Connect() {
    // The relay is installed only if the start succeeded. On failure the method that was called
    // has already requested the abort.
    if (GameSettings::GetInstance().StartAsHost ? StartHosting() : StartJoining()) MessageRelay::Install();
}

bool LobbyManager::StartHosting() {
    const GameSettings& settings = GameSettings::GetInstance();
    Matchmaker& matchmaker = Matchmaker::Instance();
    Log::Info("Starting Host");
    if (settings.StartLocal) matchmaker.CurrentLobby = std::make_shared<LocalLobby>();
    Log::Info("{}", settings.StartLocal ? "Not listening" : "Listening");

    Log::Info("[Net] Starting hosting using P2P on port: {}", settings.NetworkPort);
    if (!(settings.StartLocal ? Net::StartLocalHost() : Net::StartHost(settings.NetworkPort))) {
        Log::Warning("[Net] Problem starting the host");
        // This only files a request, which `LobbyManagerManager` carries out in its own update, so
        // the session is not destroyed while Connect is still running on it.
        LobbyManagerManager::Instance().AbortGameInProgress(Localization::Translate("Network/Disconnected"));
        return false;
    }
    if (MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby()) {
        // The host counts as the first player until ReportPlayerCount sees the tracker's number
        // change and sends that instead.
        lobby->SetPlayerCount(1);
        if (matchmaker.IsLobbyOwner()) lobby->SetLobbyPort(settings.NetworkPort);
    }
    return true;
}

bool LobbyManager::StartJoining() {
    const GameSettings& settings = GameSettings::GetInstance();
    if (Matchmaker::Instance().CheckHostConnectivity()) {
        if (Net::StartClient(settings.NetworkAddress, settings.NetworkPort)) {
            Log::Info("Client started: {}:{}", settings.NetworkAddress, settings.NetworkPort);
            return true;
        }
        Log::Warning("[Net] L: Problem starting the client the old way P2p");
    }
    // Reached both when the host cannot be contacted and when the client fails to start. No reason
    // is given, so this request adds no message for the player.
    LobbyManagerManager::Instance().AbortGameInProgress();
    return false;
}

void LobbyManager::Disconnect(std::string reason) {
    SetLobbyScene({});
    ReleaseLocalPlayers();
    // Net has to be asked before it is stopped. Only a host's reason is passed on as given: a
    // client reports "HostDisconnect" if OnConnectionLost came first, and otherwise nothing. The
    // exchange lowers the flag, so a later call does not report the same loss again.
    if (!Net::IsHost()) reason = std::exchange(isClientDisconnected, false) ? "HostDisconnect" : "";
    Net::Stop();
    Matchmaker::Instance().LeaveLobby(reason, UserMsgPriority::lo);
}

void LobbyManager::OnHostStarted() {
    Log::Info("Lobby started hosting");
    // Until the network layer reports the host as started this stays false, so the host-only work
    // in OnUpdate and ReportPlayerCount does not begin earlier.
    isHost = true;
    Matchmaker::Instance().OnLobbyManagerHostingStarted();
}

void LobbyManager::OnConnectionArrived(NetConnection& connection) {
    Log::Info("Server Connect");
    Log::Info("Lobby server connect {}", connection.Id());
}

void LobbyManager::OnHostSceneChanged(const std::string& name) {
    Log::Info("Lobby Server scene changed to {}", name);
}

void LobbyManager::OnConnected() {
    Log::Info("Client connected: {}", Net::OwnConnectionId());
}

void LobbyManager::OnEnteredLobby() {
    // From here on new local players are added directly, and the next OnUpdate works off those who
    // had to wait.
    readyToAddPlayers = true;
    Log::Info("Lobby client entered");
}

void LobbyManager::OnConnectionLost() {
    const std::string reason = Localization::Translate("Network/Disconnected");
    Log::Info("Lobby Client disconnected");
    // An online client files its abort request at once. If the graceful call below then finds
    // neither a match nor a treehouse, its own request is dropped as a repeat.
    if (!GameSettings::GetInstance().StartLocal && !isHost) LobbyManagerManager::Instance().AbortGameInProgress(reason);
    LobbyManagerManager::AbortGameInProgressGracefully(reason);
    // Lowered only now, because the check above still needs to know whether this peer was the
    // host.
    isHost = false;
    isClientDisconnected = true;
}

bool LobbyManager::IsInOnlineGame() const {
    const MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby();
    // Also true before OnHostStarted has run, while `isHost` is still false.
    return !isHost || (lobby && lobby->IsValid());
}

void LobbyManager::ReportPlayerCount() {
    const int trackerlength = PlayerTracker->NumPlayers();
    // The exchange stores the new count while comparing it with the old one. A change from 2 to 3
    // is therefore reported in one frame and skipped in the next.
    if (trackerlength == std::exchange(lastTrackerLength, trackerlength)) return;
    if (MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby(); lobby && isHost) {
        lobby->SetPlayerCount(trackerlength);
    }
}

int LobbyManager::NumActiveConnections() const {
    return Count(Net::Connections());
}

int LobbyManager::CountClients() const {
    return Count(ClientPings());
}

std::vector<int> LobbyManager::ClientPings() const {
    std::vector<int> pings;
    for (const NetConnection* connection : Net::Connections()) {
        // The host's own connection is left out, or it would enter the client count, the minimum
        // and the average.
        if (!connection->IsLocal()) pings.push_back(connection->RoundTripTime());
    }
    return pings;
}

int LobbyManager::CurrentPing() const {
    if (!isHost) return Net::RoundTripTime();
    const std::vector<int> pings = ClientPings();
    // `std::ranges::min` must not be given an empty range. The 0 also means that a host without
    // clients is graded GREAT.
    return pings.empty() ? 0 : std::ranges::min(pings);
}

int LobbyManager::AverageClientPing() const {
    const std::vector<int> pings = ClientPings();
    // The check for an empty list prevents a division by zero. Integer division drops the
    // fraction: 40, 41 and 44 give 41.
    return pings.empty() ? 0 : std::accumulate(pings.begin(), pings.end(), 0) / Count(pings);
}

ConnectionQuality LobbyManager::GetConnectionQuality() const {
    const int ping = CurrentPing();
    // Tested from the worst grade down, with each limit still belonging to the better side: 300 is
    // SLOW and 301 POOR, 125 is GREAT and 126 GOOD.
    if (ping > PingPoor) return ConnectionQuality::POOR;
    if (ping > PingSlow) return ConnectionQuality::SLOW;
    return ping > PingGood ? ConnectionQuality::GOOD : ConnectionQuality::GREAT;
}

void LobbyManager::ChangeGameModeOnClient(GameMode mode) {
    MsgSwitchToMode message;
    message.toMode = mode;
    // Sent to the host even when called there; handleEvent applies the mode only on a peer that is
    // not the host.
    Net::SendToHost(message);
}

void LobbyManager::ReloadScene(GameMode mode) {
    if (!isHost) return;
    // The flag is raised and the mode sent before ChangeScene, so both precede the loading of the
    // level.
    reloadingScene = true;
    ChangeGameModeOnClient(mode);
    Net::ChangeScene(GameState::GetLevelSceneName(GameState::GetInstance().SelectedLevel));
}

Ref<ITreehouseControl> LobbyManager::CurrentTreehouse() const {
    return CurrentLevelSelectController.AsImplemented<ITreehouseControl>();
}

Ref<IRoundControl> LobbyManager::CurrentMatch() const {
    return CurrentGameController.AsImplemented<IRoundControl>();
}

Ref<ZoomCamera> LobbyManager::GetCurrentZoomCamera() const {
    // The treehouse is asked first and wins if both controllers are set. Whatever it returns is
    // final, even an empty camera; the match is not tried after it.
    if (Ref<ITreehouseControl> treehouse = CurrentTreehouse()) return treehouse->StageCamera();
    if (Ref<IRoundControl> match = CurrentMatch()) return match->StageCamera();
    Log::Error("Could not find current zoom camera.");
    return nullptr;
}

Ref<Camera> LobbyManager::GetCurrentUICamera() const {
    if (Ref<ITreehouseControl> treehouse = CurrentTreehouse()) return treehouse->StageUICamera();
    if (Ref<IRoundControl> match = CurrentMatch()) return match->StageUICamera();
    Log::Error("Could not find current UI camera.");
    return nullptr;
}

}  // namespace brambleton
