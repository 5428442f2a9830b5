#pragma once

#include <string>
#include <vector>

#include "engine/net/net_lobby.h"
#include "game/core/events/game_event.h"
#include "game/core/state/game_mode.h"
#include "game/net/broken_client_sweep.h"
#include "game/net/connection_quality.h"
#include "game/net/kick_reasons.h"
#include "game/net/kick_tracker.h"

namespace brambleton {

class Camera;
class GameControl;
class GamePlayer;
class IRoundControl;
class ITreehouseControl;
class LevelSelectController;
class LobbyPlayer;
class NetworkPlayerTracker;
class Player;
class ZoomCamera;
struct MsgVoteToKick;

/// The session: it hosts or joins, turns this device's players into lobby players, and has every game message arrive
/// on the event bus. It comes with the treehouse and lasts until `LobbyManagerManager` ends it.
///
/// A player's network number, 1 to 4, is its lobby slot plus one.
class LobbyManager : public NetLobby, public IGameEventListener {
public:
    using ConnectionQuality = brambleton::ConnectionQuality;
    using KickReasons = brambleton::KickReasons;

    /// The longest round trip, in milliseconds, that still earns the grade above.
    static constexpr int PingGood = 125;
    static constexpr int PingSlow = 200;
    static constexpr int PingPoor = 300;

    static constexpr std::string_view TreehouseScene = "TreeHouseLobby";

    /// Empty while there is no session.
    static Ref<LobbyManager> instance();
    static bool IsInTreehouse();

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    bool IsHost() const { return isHost; }

    /// False only for the host of a couch game.
    bool IsInOnlineGame() const;

    /// Closes the session and leaves the matchmaker's lobby. To go back to the main menu, ask `LobbyManagerManager`.
    void Disconnect(std::string reason = {});

    // Connections. Counts include the host's own unless they say otherwise.

    int NumActiveConnections() const;

    /// Remote peers only.
    int CountClients() const;

    /// Milliseconds: to the host, or on the host to its nearest client.
    int CurrentPing() const;
    int AverageClientPing() const;
    ConnectionQuality GetConnectionQuality() const;

    /// Seconds. Not a measurement but a fixed allowance, on which the timing of pieces is built.
    float GetAveragePingToServer() const { return 1; }

    // Players

    /// In slot order.
    std::vector<Ref<LobbyPlayer>> GetLobbyPlayers() const;
    Ref<LobbyPlayer> GetLobbyPlayer(int networkNumber) const;
    Ref<LobbyPlayer> GetLobbyPlayerByGSID(std::string_view id) const;

    /// 0 if nobody plays on this peer.
    int ALocalNetworkNumber() const;
    bool IsLocalNetworkNumber(int networkNumber) const;
    bool HasPlayersLockedForLoad() const;
    void RemoveLobbyPlayer(LobbyPlayer& player);

    // Modes and scenes

    void ChangeGameModeOnClient(GameMode mode);

    /// Host only: everyone loads the selected level anew.
    void ReloadScene(GameMode mode);

    /// Those of the treehouse or of the match; empty, with an error, if there is neither.
    Ref<ZoomCamera> GetCurrentZoomCamera() const;
    Ref<Camera> GetCurrentUICamera() const;

    // Kicks

    /// Host only. The player's whole peer leaves.
    void IssueKickMessage(int networkNumber, KickReasons reason);
    void UpdateVoteKickCountForPlayer(int networkNumber, int votes);
    void RemovePlayerFromKickTracker(int networkNumber);

    Ref<NetworkPlayerTracker> PlayerTracker;

    /// Each controller enters itself as it starts, and sets `AllLocal`. These take the controller's own class, which
    /// this layer only declares.
    template <class Treehouse>
    void EnterTreehouse(Treehouse& treehouse) {
        CurrentLevelSelectController = &treehouse;
    }
    template <class Match>
    void EnterMatch(Match& match) {
        CurrentGameController = &match;
    }
    Ref<LevelSelectController> CurrentLevelSelectController;
    Ref<GameControl> CurrentGameController;

    /// The same two, as the session asks things of them.
    Ref<ITreehouseControl> CurrentTreehouse() const;
    Ref<IRoundControl> CurrentMatch() const;
    bool AllLocal = false;

    /// From `ReloadScene` until the next controller has taken note.
    bool reloadingScene = false;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void OnHostStarted() override;
    void OnConnectionArrived(NetConnection& connection) override;
    void OnConnectionDropped(NetConnection& connection) override;
    Ref<NetLobbyMember> CreateLobbyPlayer(NetConnection& connection, int playerId, int slot) override;
    void OnPlayerAdded(NetConnection& connection, int playerId) override;
    void OnPlayerRemoved(NetConnection& connection, int playerId) override;
    void OnHostSceneChanged(const std::string& name) override;
    bool OnSceneLoadedForPlayer(NetLobbyMember& member, Object& gamePlayerObject) override;
    void OnConnected() override;
    void OnEnteredLobby() override;
    void OnAddPlayerFailed() override;
    void OnClientSceneChanged() override;
    void OnConnectionLost() override;

    Routine wait3SecondsForLoad();
    void ChangeListener(bool adding);
    void Connect();
    bool StartHosting();
    bool StartJoining();
    /// The relay that a hosted session goes through has been lost.
    void OnRelayDisconnect();
    void ReportPlayerCount();
    std::vector<int> ClientPings() const;

    void addLobbyPlayerForLocalPlayer(Player* player);
    bool doCrossplatformCheck() const;
    void RemoveGamePlayerOfDroppedPeer(Object& gamePlayerObject);
    void AnnounceGamePlayerLeft(const GamePlayer& player);
    void ReleaseLocalPlayers();
    static void revokePlayerAuthority(NetConnection& connection);
    static void RemovePlayerFromMPSDCustomField(const LobbyPlayer& player);

    void kickPlayer(int networkNumber, KickReasons kickReason);
    void RemoveKickedPlayer(int networkNumber, KickReasons kickReason);
    Routine HangUpOnKicked(Ref<NetConnection> connection);
    void OnVoteToKick(const MsgVoteToKick& vote);
    void CountKickVote(const MsgVoteToKick& vote, const LobbyPlayer& target);

    std::vector<Ref<Player>> localPlayerBacklog;
    KickTracker kickTracker;
    BrokenClientSweep brokenClientSweep;
    int lastTrackerLength = 0;
    bool isHost = false;
    bool readyToAddPlayers = false;
    bool isClientDisconnected = false;
    bool relayLossHeard = false;
};

}  // namespace brambleton
