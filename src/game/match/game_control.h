#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/net/net_component.h"
#include "engine/system/containers.h"
#include "engine/system/math/color.h"
#include "game/core/events/game_event.h"
#include "game/core/stages/round_control.h"
#include "game/core/state/game_mode.h"
#include "game/core/types/game_phase.h"
#include "game/input/input_receiver.h"
#include "game/match/control/snapshot_receiver.h"

namespace pugi {
class xml_document;
}

namespace brambleton {

class ActiveBlock;
class Camera;
class Character;
class Cursor;
class GamePlayer;
class Graphpaper;
class InventoryBook;
class Level;
class LivesDisplayController;
class LoadingInterstitialSplash;
class MatchKit;
class NetworkPlayerTracker;
class NetworkSurrogate;
class Placeable;
class QuickSaver;
class UnLockInfo;
class ZoomCamera;
struct MsgNetworkSurrogateSpawned;
struct MsgPieceDestroyed;
struct MsgPrepareToReloadScene;
struct MsgPunchingBlockTriggered;
struct MsgUnlockAvailable;

/// The round controller: it brings every peer into a level, runs the match through its phases, keeps the list of the
/// pieces in play, and leads everyone out again. Each game mode derives from it; see docs/match.md.
///
/// The host, which has authority, decides every change of phase by writing `nextPhase`, and the clients follow. An
/// override calls the operation that it overrides first. The bodies lie in control/, by topic.
class GameControl : public NetComponent, public IGameEventListener, public InputReceiver, public IRoundControl {
public:
    using GamePhase = brambleton::GamePhase;
    using Action = std::function<void()>;
    using AbortReason = std::optional<std::string>;
    using Queue = std::deque<Ref<GamePlayer>>;

    /// Real seconds for which the host waits for a peer at any one stage, before it goes on without it.
    static constexpr float PeerTimeLimit = 30;

    /// Empty outside a match.
    static Ref<GameControl> Current();

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;
    void ReceiveEvent(InputEvent& event) override;

    GamePhase Phase() const override { return phase; }
    GamePhase NextPhase() const { return nextPhase; }
    int RoundNumber() const override { return roundNumber; }
    const Queue& CurrentPlayerQueue() const override { return PlayerQueue; }
    Ref<brambleton::InventoryBook> InventoryBook() const override { return invBookInstance; }

    /// Empty offline.
    const std::string& MatchGuid() const { return matchGuid; }
    void SetMatchGuid(std::string guid) { matchGuid = std::move(guid); }

    // The start. All but the last are for the host.

    /// Gives the level's own pieces the host's ids, on the clients.
    void RpcPropagateBlockIDs(const std::vector<std::string>& paths, const std::vector<int>& IDs) override;

    /// `bytes` is a snapshot, plain or compressed. The file worker compresses it, and it goes out whole in a later
    /// frame. Peers that take too long to load it are kicked.
    void CompressAndSendSnapshotBytes(const Bytes& bytes, Action onAllClientsLoadedSnapshot) override;
    bool PlayersStillLoadingSnapshot();

    /// Every peer has the level: `START` begins.
    void OnReadyToStart();

    /// Ends its work for good.
    void DeclareSessionDead() override { deadSession = true; }

    // Pieces

    /// It may hold entries whose piece is gone.
    const std::vector<Ref<Placeable>>& PlacedBlocks() const { return placedBlocks; }

    /// Puts a piece in play without counting its area and challenge.
    void AddBlock(Placeable& piece);
    void DestroyMarkedPiecesNow() override { destroyMarkedPieces(); }

    /// Host only. Gives the piece of that id a surrogate on every peer, as soon as it is in play there.
    void SpawnNetSurrogate(int spawnForBlockID) override;

    /// Destroys the glue that has nothing left to hold on to.
    void CheckAttachmentRequiredColliders() override;
    bool CurrentLevelHasGoal() const;

    // Leaving

    /// Back to the treehouse before the match is over. It takes the host to move the others.
    void EndGame() override;
    void BackToMainMenu(AbortReason abortReason = {}) override;

    /// Takes the characters and cursors out of play, and away from their players.
    void PrepareToLeave();
    virtual void CleanUpSceneForLoad();

    std::string AssociatedScene;  ///< Synchronised.
    Ref<Level> LevelLayout;
    Ref<Graphpaper> graphPaper;
    Ref<ZoomCamera> MainCamera;
    Ref<Camera> UICamera;  ///< The overlay's. It stands far from the level, and banners and boards go under it.
    Ref<ZoomCamera> StageCamera() const override { return MainCamera; }
    Ref<Camera> StageUICamera() const override { return UICamera; }
    Ref<LivesDisplayController> livesDisplayController;

    bool HasAuthority() const override { return NetComponent::HasAuthority(); }
    Ref<Level> Layout() const override { return LevelLayout; }
    Bounds PlacementBounds() const override;
    Ref<ILivesDisplay> LivesDisplay() const override;

    GamePhase StartPhase = GamePhase::PLACE;  ///< What follows `START`.
    bool AllowRespawn = true;                 ///< False while something covers the start.
    bool CleanUpStarted = false;

protected:
    /// Whether a character of the queue still stands at the goal or lies dead, as after a run until its reset comes
    /// back from its owner. Missing players and characters are logged and passed over.
    bool AnyQueuedCharacterAtGoalOrDead() const;

    /// A button of any local player. The edges last until the end of the next update.
    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;

        void Record(const InputEvent& event);
    };

    void DescribeSynced(SyncedState& state) override;
    void OnCreate() override;
    void OnStart() override;
    void OnStep() override;
    void OnUpdate() override;
    void OnDestroy() override;
    virtual void ChangeListener(bool adding);

    /// Once on each peer. A mode's own set-up ends with `NotifySetupStartDone`.
    virtual void SetupStart(GameMode mode);
    void NotifySetupStartDone();

    // Entering a phase. Each sets it.
    virtual void ToPlaceMode();
    virtual void ToPlayMode();
    virtual void ToSuddenDeath();
    virtual void SetupEnd();

    // Every frame of a phase, unless the game is paused, a scoreboard is up or `holdingForNextPhase` is set.
    virtual void DoStart() {}
    virtual void DoPlaceMode() {}
    virtual void DoPlayMode() {}
    virtual void DoSuddenDeath() {}
    virtual void DoEnd() {}

    /// Follows each placement outside a run, and the start of each run, once the pieces' probes have had a step.
    virtual void AfterAPhysicsStep();

    virtual void ShowScoreboard() {}

    /// The points are tallied. It is up to the mode to clear `scoreboard`.
    virtual void AfterScoreBoard() {}
    virtual void sendEndAnalytics() {}

    /// Closes the gap that a player who has left leaves in the turn orders.
    virtual void resetTurnOrders();
    virtual void ResetInput();

    /// Every frame in debug mode.
    virtual void DrawDebug();
    void DrawDebugText(const std::string& text, Color color = Color::Black, Color bg = Color::White);

    /// On a client it only announces the phase and asks for it; the next update enters it.
    void RpcStartPhase(GamePhase newPhase);
    void RpcPlayMusic(const std::string& musicName);

    /// Host only. Takes every peer to the treehouse; only the first call counts.
    void fadeToLobby();

    /// Host only. Runs the action once every peer has set up, or has been kicked for taking too long, and the loading
    /// splash has gone.
    Routine WaitForSetupStart(Action runAfter);

    /// Runs the action once the loading splash has made way for the match.
    Routine WaitForPostSetupStart(Action runAfter);
    void LogCurrentModAndRuleInfo() const;
    void destroyMarkedPieces();

    // What the modes have in common.

    bool HasStopped() const { return deadSession || CleanUpStarted; }

    /// The queue as it is now, without players that are gone; and those of them who play on this peer.
    std::vector<Ref<GamePlayer>> QueuedPlayers() const;
    std::vector<Ref<GamePlayer>> LocalPlayers() const;
    Ref<GamePlayer> FindQueuedPlayer(int networkNumber) const;

    /// Takes a player who has left out of the queue and clears their character and cursor away. A piece in their hand
    /// that was lifted from the level goes back where it was; a new one goes with them.
    void RemoveFromMatch(int networkNumber);

    /// Makes `invBookInstance`, hidden, and gives each local player a cursor in it.
    void CreateInventoryBook();

    /// The place of one of `count` cursors on the circle around the level's cursor spawn point.
    Vec3 CursorSpawnPosition(int index, int count) const;

    /// Switches on the pieces that act, for a run.
    void ActivateBlocks();

    /// Host only. Kicks a player whose peer has stopped answering, and hangs up on it at once.
    static void KickSilentPlayer(int networkNumber);
    static void CheckNullAndDestroy(Object* object);
    static void CheckNullAndDestroy(Component* component);

    Ref<brambleton::InventoryBook> invBookInstance;
    Ref<LoadingInterstitialSplash> fadeOut;

    /// In turn order. Only ever move the front to the back, or take a player out.
    Queue PlayerQueue;
    Ref<GamePlayer> winner;
    bool winnerSet = false;
    int roundNumber = 0;
    int kicks = 0;
    int quits = 0;  ///< Those who were kicked included.

    GamePhase nextPhase = GamePhase::NONE;
    bool holdingForNextPhase = false;
    bool paused = false;
    bool softPaused = false;
    bool scoreboard = false;
    bool deadSession = false;
    bool waitingForPlayers = false;  ///< Synchronised: the host is still gathering the peers.
    bool postSetupStart = false;

    // Seconds. Each timer counts up to the length above it.
    float StartDelay = 0;
    float startDelayTimer = 0;
    float WinTime = 0;
    float winTimer = 0;
    float DanceTime = 0;
    float danceTimer = 0;

    // These may hold entries whose piece is gone.
    std::vector<Ref<Placeable>> placedBlocks;
    std::vector<Ref<Placeable>> riders;  ///< Put down with a piece of `placedBlocks`, and not listed there.
    std::vector<Ref<ActiveBlock>> activeBlocks;
    bool AfterOnePhysicsStep = false;  ///< Asks for `AfterAPhysicsStep`.
    bool firstPlayFrame = false;

    // How hard the level was as the last run began, and how that run went.
    float levelDensity = 0;
    float nonzeroAverageChallenge = 0;
    int blockDeaths = 0;
    int worldDeaths = 0;
    int winners = 0;
    int loseStreak = 0;

    Button accept, back, inventory, pause;
    int inputPlayerNumber = 0;               ///< The local player of this frame's latest input; 0 for none.
    std::array<bool, 4> showScoreButtons{};  ///< By local player: who is asking to see the scores.

private:
    // ---- The start: control/game_control_handshake.cpp
    static NetworkPlayerTracker& Tracker();
    void findLevelObjects();
    void AimEmoteWheels() const;
    void ResetGameState();
    void AdoptLevelPieces();
    Routine waitForNetworkPlayers();
    /// Waits for at most `PeerTimeLimit`, and then tells `giveUpOn` the network number of each remote player.
    Routine WaitForPeers(std::function<bool()> waiting, std::function<void(int)> giveUpOn);
    Routine SendBeacons();
    void RpcHostReadyBeacon();
    void ReportSceneInitWhenReady();
    bool IsMatchGuidSettled();
    void NotifySceneInitDone();
    bool IsSplashUp() const;
    Routine queryGamesparksLobby();
    void sendClientAnalytics();

    // ---- Players and the level's own pieces: control/game_control_setup.cpp
    void SetUpPlayersOnHost();
    void SetUpPlayersOnClient();
    void BringIntoLevel(GamePlayer& player);
    Ref<Character> SpawnCharacterFor(GamePlayer& player);
    Ref<Cursor> SpawnCursorFor(GamePlayer& player);
    void ConnectController(GamePlayer& player, Character* character, Cursor* cursor);
    void DropIncompletePlayers();
    void FenceIn(Cursor& cursor) const;
    void RpcDoInitialPlacement();
    Routine initialPlacement();
    void CheckCharactersAboveMinimum();

    // ---- Snapshots and surrogates: control/game_control_transfer.cpp
    void RpcLoadCompressedSnapshot(const Bytes& compressedBytes);
    void RpcSetUpCompressedSnapshotTransfer(uint32_t bufferLength);
    void RpcSendCompressedSnapshotChunk(const Bytes& buffer);
    void SendSnapshot(const Bytes& payload, Action onAllClientsLoadedSnapshot);
    Routine WaitForAllClientsToLoadSnapshot(Action onAllClientsLoadedSnapshot);
    void LoadReceivedSnapshot(Bytes compressedBytes);
    void LoadDecompressedSnapshotXmlDocument(const pugi::xml_document* doc);
    Ref<QuickSaver> FindSaver() const;
    static void AnnounceSurrogate(NetId surrogate, int pieceID);
    void BindNetSurrogate(const MsgNetworkSurrogateSpawned& message);
    bool TryLinkSurrogate(NetworkSurrogate& surrogate, int pieceID);
    void TryFlushOrphanedNetSurrogates();

    // ---- Phases: control/game_control_phases.cpp
    void UpdateDebugTools();
    void ReadDebugKeys();
    void EnterNextPhase();
    void SetupStartGuarded();
    static void AbortSetup();
    void RunPhase();
    void AnnounceWhenSetUp(GamePhase entered);
    Routine WaitForPhaseAndFadeOut(GamePhase targetPhase);
    void SendGameEnd(bool completed) const;

    // ---- Events, input and unlocks: control/game_control_events.cpp, _input.cpp, _unlocks.cpp
    void HandleMessage(const GameEvent& event);
    void HandleDeviceEvent(const GameEvent& event);
    void OnPhaseStarted(GamePhase started);
    void OnScoreboard(bool showing, bool afterTally);
    void OnSnapshotRestored();
    void PrepareToReload(const MsgPrepareToReloadScene& message);
    void TriggerPunchingBlock(const MsgPunchingBlockTriggered& message);
    void ReceivePause(const InputEvent& event);
    Ref<GamePlayer> FindPausingPlayer(const InputEvent& event) const;
    bool PlayerCanShowScoreboard(int localNumber) const;
    void ProcessNextUnlocks();
    void ShowUnlock(const MsgUnlockAvailable& message);
    void CreateUnlockBox(UnLockInfo& unlockInfo);

    // ---- Pieces in play: control/game_control_pieces.cpp, _glue.cpp
    Ref<Placeable> FindPlacedBlock(int id) const;
    void RegisterPlacedPiece(Placeable& piece);
    void ListRiders(const Placeable& piece);
    void CountPiece(const Placeable& piece, int sign);
    void ListAsGlue(Placeable& piece);
    void OnPieceDestroyed(Placeable& piece);
    void OnRemoteDestruction(const MsgPieceDestroyed& message);
    void ServeWaitingDestructions();
    std::vector<Ref<Placeable>> StandingPieces() const;
    void checkAttachments();
    void SpreadGlue(Placeable& glue, Placeable& parent);
    void TryAttachPlaceables(Placeable& pt, Placeable& parent, Placeable& attach);
    void ExtendGroupOf(Placeable& pt, Placeable& parent);
    static void MergeGroupsOf(Placeable& pt, Placeable& parent);

    // ---- Leaving: control/game_control_leaving.cpp. The fades outlive the controller.
    void RpcStartFadingOut(bool toMainMenu, const std::string& levelSceneName);
    void PlayLobbyMusic();
    static Routine FadeOutStay(Ref<GameControl> self, std::string levelSceneName);
    static Routine FadeToMainMenu(Ref<GameControl> self, AbortReason abortReason);

    Ref<MatchKit> kit;
    GamePhase phase = GamePhase::NONE;
    std::string matchGuid;
    bool firstUpdateDone = false;
    bool hostBeaconReceived = false;
    bool sceneInitNotificationSent = false;
    bool localSetupStartDone = false;
    bool fadingToLobby = false;
    bool GoingBackToMainMenu = false;

    SnapshotReceiver snapshotReceiver;
    std::vector<int> playerNumbersStillLoadingSnapshot;
    std::vector<std::pair<NetId, int>> deferredNetworkSurrogateMessages;  ///< Surrogates, with their pieces' ids.
    OrderedMap<int, Ref<NetworkSurrogate>> orphanedNetSurrogates;         ///< By the id of the piece that they await.

    std::vector<Ref<Placeable>> attachments;  ///< The glue.
    OrderedMap<int, int> msgToDestroyBlocks;  ///< Ids of pieces destroyed before they came, with the scene load number.
    bool nextPhysicsStep = false;
    float blocksArea = 0;
    float blocksChallenge = 0;
    int challengeBlocks = 0;  ///< How many pieces have any challenge.

    int unlockOffset = 0;  ///< Synchronised: the location of the first unlock box.
    int unlockNumber = 0;
    float pauseLimitTimer = 1.5f;  ///< Real seconds from one pause until the next is allowed.
    float pauseLimiter = 0;
};

}  // namespace brambleton
