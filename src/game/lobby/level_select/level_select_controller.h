#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/template.h"
#include "engine/net/net_component.h"
#include "engine/system/containers.h"
#include "engine/system/math/color.h"
#include "game/core/events/game_event.h"
#include "game/core/levels/level_name.h"
#include "game/core/levels/portal_id.h"
#include "game/core/stages/treehouse_control.h"
#include "game/core/state/game_mode.h"
#include "game/core/types/animals.h"
#include "game/core/types/played_snapshot_info.h"
#include "game/core/types/snapshot_info.h"
#include "game/hud/count_down_start.h"
#include "game/input/input_receiver.h"

namespace brambleton {

class ButtonSlide;
class Camera;
class Character;
class Collider;
class Controller;
class Cursor;
class CustomLevelPortal;
class GameRulePreset;
class HotSeat;
class HotseatMessage;
class InventoryBook;
class LevelPortal;
class LevelUnlockCounter;
class LoadingInterstitialSplash;
class LobbyCursor;
class LobbyPlayer;
class LobbyStartPoint;
class ModsDisplayController;
class NetConnection;
class OutfitManager;
class Player;
class SaveFileData;
class playerJoinIndicator;
class TreehouseGrow;
class TreeHouseRenderControl;
class UndergroundComputer;
class SaveFileData;
class UnLockInfo;
class VoteArrow;
class ZoomCamera;
struct GameModeSetEvent;
struct MsgClientLoadedTreehouse;
struct MsgPortalHasUnlock;
struct NetworkMessageReceivedEvent;

/// Runs the treehouse: who has joined and as which animal, the vote at the doors, the countdown, and the way out into
/// the chosen level or back to the main menu. There is one in every treehouse, on every peer, as a scene object.
///
/// The host decides when the lobby starts, which door wins and when to leave; it tells the clients through remote
/// calls, messages and three synchronised variables, and the clients mirror it while running their own local players.
/// The bodies lie beside this header, one file per topic.
class LevelSelectController : public NetComponent,
                              public IGameEventListener,
                              public InputReceiver,
                              public ITreehouseControl {
public:
    using PlayedSnapshotInfo = brambleton::PlayedSnapshotInfo;

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;
    void ReceiveEvent(InputEvent& event) override;

    // ---- Level names: level_select_controller_names.cpp

    /// In the current language; empty for anything but a built-in level.
    static std::string GetLocalizedLevelName(LevelName level);

    /// As `LevelNameOfScene` gives it.
    static LevelName GetLevelNameEnumFromSceneName(std::string_view sceneName);

    // ---- What others ask of the treehouse: level_select_controller.cpp

    static inline Ref<LevelSelectController> lastInstance;

    Ref<InventoryBook> RuleBook() const override { return GameRuleBook; }
    Ref<countDownStart> CountDown() const override { return CountDownStart; }
    bool HasAuthority() const override { return NetComponent::HasAuthority(); }
    void GrowWithTheProfile() override;
    void ShowPickedOutfits(int networkNumber, Animals animal, bool skin) override;

    /// Once the vote is locked nothing can call the start off.
    bool LevelAboutToStart() const { return castingVotes; }
    bool HostHasLoaded() const { return HostIsLoaded; }
    int TreehouseState() const { return treehouseState; }

    /// Asks the host for growth stage `newtreehouseState`, which then shows on every peer.
    void CallCmdSetTreehouseGrowState(int newtreehouseState);
    void GotoCreditCameraMode();
    void GotoRegularCameraBounds();

    /// In slot order; empty without a session.
    static std::vector<Ref<LobbyPlayer>> LobbyPlayers();
    /// Null while nobody has signed in.
    static SaveFileData* MainUserSave();

    // ---- Set-up: level_select_controller_setup.cpp

    /// At once once the rule book is ready; until then in the order given.
    void ExecuteOnRuleBookInitialized(std::function<void()> action) override;
    bool RuleBookInitialized() const { return GameRuleBookInitialized; }

    // ---- The launch and the ways out: level_select_controller_launch.cpp

    /// Host: sets off for `portal`'s level on every peer.
    void LaunchLevel(LevelPortal& portal);
    /// Leaves at once: the session supervisor's graceful abort.
    void BackToMainMenu(std::optional<std::string> abortReason) override;
    /// Leaves a second later, after the fade.
    void TransitionToMainMenu(std::optional<std::string> abortReason);
    static void MemorizeLastLobbyPreset();
    static void ClearLastLobbyRulesetCopy();

    // ---- Custom portals: level_select_controller_custom_portals.cpp

    /// Puts a level into that door, and into the computer's button for it, once the rule book is ready.
    void ApplyCustomPortalSnapshotInfo(int portalIdx, const SnapshotInfo& info);

    // ---- Joining and input: level_select_controller_joining.cpp

    /// Free join slots: empty, or held by an `INACTIVE` player.
    int playersLeft() const;
    /// Somebody's animal is in a menu other than the outfit station.
    bool AnyPlayerInMenuNotProp() const;
    void OpenLegacyRulebook(bool gotoRules) override;
    void ShowHotseatMessageForPlayer(LobbyPlayer& lobbyPl);
    void ShowPickedAnimalOf(Object& lobbyPlayer) override;

    // ---- Lobby cursors: level_select_controller_cursors.cpp

    void CmdCreateCursorForPlayer(Object* lobbyPlayerObj, bool showCursor);
    void HideCursor(Cursor& cursor, bool sound);
    void RpcMagicSmokePoof(Vec3 position, Color color, int layer);

    // ---- Unlocks: level_select_controller_unlocks.cpp

    void checkForAvailableUnlocks();
    bool CheckCharacterUnlockInLevel(LevelName targetLevel, Animals animal) const;
    void SetUnlockForPlayer(LobbyPlayer& lobbyPl, LevelName targetLevel);
    void RemoveUnlocksWithNoPlayer();
    LevelName UnlockLevel() const { return UnlockInLevel; }

    // ---- Departures: level_select_controller_departure.cpp

    /// Every peer, as the lobby player's object goes.
    void OnLobbyPlayerObjectDestroyed(LobbyPlayer& lobbyPl);
    void RpcRemovePlayer(int index);
    void StopCountDown() override;

    // ---- Animals: level_select_controller_animals.cpp

    bool IsCharacterTaken(Animals animal) const override;
    void RpcPlayerPickedCharacter(int playerNumber, Animals animal, Color color, bool hotseat) override;
    /// Host: frees the animal on every peer; `lobbyPlObj` may be null.
    void ResetCharacter(Object* characterObj, Object* lobbyPlObj) override;
    void RpcResetCharacter(Object* characterObj, Object* lobbyPlObj);
    /// Those of the start points, in their order.
    std::vector<Ref<Character>> EnumerateCharacters() const;
    Ref<Character> GetCharacterFromAnimal(Animals animal) const;
    Ref<Character> GetCharacterFromNetworkNumber(int playerNetworkNumber) const;
    Ref<LobbyPlayer> FindLobbyPlayer(int networkNumber) const;
    /// Needs no treehouse.
    static Ref<LobbyPlayer> GetFirstLocalLobbyPlayer();
    /// Puts every animal that nobody holds back on its start point.
    void RefreshCharacterPosition();
    void OnCharacterVote(LobbyPlayer& lobbyPl, bool voting);

    // ---- Scene values that others read

    /// By network number - 1.
    std::vector<Ref<playerJoinIndicator>> PlayerJoinIndicators = std::vector<Ref<playerJoinIndicator>>(4);
    Ref<ZoomCamera> MainCamera;
    Ref<Camera> UICamera;
    Ref<ZoomCamera> StageCamera() const override { return MainCamera; }
    Ref<Camera> StageUICamera() const override { return UICamera; }
    Ref<countDownStart> CountDownStart;
    Ref<HotSeat> HotSeatCouch;
    Ref<ButtonSlide> PartyModeButton;
    Ref<TreehouseGrow> TreehouseGrower;
    Ref<InventoryBook> GameRuleBook;
    Ref<UndergroundComputer> undergroundComputer;
    std::vector<Ref<LobbyStartPoint>> StartingPoints;
    std::vector<Ref<LevelPortal>> portals;
    std::vector<Ref<CustomLevelPortal>> snapshotPortals;

    /// The custom portals' levels as the last launch left them.
    static inline std::vector<SnapshotInfo> snapshotPortalInfo;
    static inline bool snapshotPortalInfoMade = false;
    /// -1: nothing to restore. The first entry of a run restores nothing either.
    static inline int lastLobbyRulesetIdx = -1;
    static inline std::shared_ptr<GameRulePreset> lastLobbyRulesetCopy;

private:
    // ---- Life: level_select_controller.cpp
    void DescribeSynced(SyncedState& state) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void ChangeListener(bool adding);
    void UpdateDebugKeys();
    void GetFreeFormCamEnabled();
    void CmdSetTreehouseGrowState(int newtreehouseState);
    /// The growth of that stage, and the doors of the levels up to it in the order that a save earns them.
    void ShowGrowthStage(int stage);
    void RpcSetTreeHouseGrowState(int newtreehouseState);
    void RpcAddStartView();
    void RpcRemoveStartView();
    /// Null when `index` is outside the list: a number from the network may be.
    Ref<playerJoinIndicator> IndicatorAt(int index) const;
    Object* CursorSpawnPointAt(int index) const;
    Object* UndergroundPositionAt(int index) const;

    // ---- The start and the vote: level_select_controller_vote.cpp
    void UpdateStartView();
    void UpdateLobbyRecord();
    void UpdateStartMachine();
    int PlayersInPlay() const;
    int FilledSlots() const;
    int CouchSeats() const;
    void UpdateForcedStart(int inPlay);
    bool StartConditionHolds(int inPlay) const;
    /// A voter's sign says "Ready!" only if the mode has enough players to start.
    void UpdateVoterSigns(int inPlay);
    /// While a voter waits for a second player, every free sign beckons; on each peer, from the signs' states.
    void UpdateBeckoningSigns();
    void BeginCountDown();
    void CallOffCountDown();
    void LockVotes();
    bool SeveralPortalsInContention() const;
    Routine FlashLights();
    Routine RemoveArrows();
    void SendLobbyVoting(bool voteStarted) const;
    void RpcLockVotes();
    void RpcTurnOffArrow(PortalID targetPortalID);
    void RpcRemoveCameraTargetLevelPortal(PortalID targetPortalID);
    void RpcAddCameraTargetLevelPortal(PortalID targetPortalID);
    void RpcClearCameraTransformTargets();
    void RpcStartCountDown(int countFrom, countDownStart::TimerMessage message);
    void RpcCountDownHide();
    void RpcPlaySound(const std::string& sound);
    Ref<LevelPortal> FindPortal(PortalID id) const;

    // ---- The launch and the ways out: level_select_controller_launch.cpp
    void ReportMatchStart(const std::string& matchGuid, LevelPortal& portal) const;
    void DisableEveryoneForLaunch();
    void RemovePlayersWithoutAnimal();
    void RememberCustomPortals();
    PlayedSnapshotInfo DescribeLevelOf(LevelPortal& portal) const;
    static LevelName ChooseRandomLevel();
    void RpcSetGameMode(GameMode gameMode);
    void RpcSetNextLevel(const PlayedSnapshotInfo& nextLevelInfo);
    void RpcPlayMusic(const std::string& music);
    Routine FadeToLevel(std::string level, bool local, std::optional<std::string> abortReason);
    Routine BackToMainMenuInASecond(std::optional<std::string> abortReason);
    void CleanupForLoad();
    void StopReceivingInput();

    // ---- Events and messages: level_select_controller_events.cpp
    void OnGameModeSet(const GameModeSetEvent& event);
    void OnResetData();
    void UnlockStartPointAnimals(bool onlyUnlocked);
    void MakeOneUnlock();
    void OnCharacterVoteEvent(const GameEvent& event);
    void OnLobbyPlayerCreated(Object* lobbyPlayerObj);
    void OnLobbyPlayerRemoved(int networkNumber);
    void OnClientDisconnected(NetConnection& connection);
    void OnLobbyCursorCreated(Object* lobbyCursorObj);
    void OnLocalPlayerRemoved();
    void OnNetworkMessage(const GameEvent& event);
    void OnPortalHasUnlock(const MsgPortalHasUnlock& message);
    void OnClientLoadedTreehouse(const MsgClientLoadedTreehouse& message);
    void SendAllRules(LobbyPlayer& lobbyPl);

    // ---- Set-up: level_select_controller_setup.cpp
    Routine WaitForInitialization();
    Routine WaitForRelay();
    Routine WaitForHostToLoad();
    void OnServerAddressReport();
    void SpawnRuleBook();
    Routine DoSpawnRuleBook();
    void setupLobby();
    void SetUpLobbyPlayer(LobbyPlayer& lobbyPl);
    void ShowUnlockedAnimals();
    void RestoreLobbyRules();
    void SetupLobbyAfterWait();
    void FrameAnimalsInPlay();
    void SetUpEmotes();
    static Routine WaitForStableFramerate();

    // ---- Custom portals: level_select_controller_custom_portals.cpp
    void RestoreCustomPortalInfo();
    void RestoreLocalSave(int index, const std::string& name);
    void RestoreSharedLevel(int index, const std::string& code);
    void SendCustomPortalStatus(LobbyPlayer& lobbyPl);

    // ---- Joining and input: level_select_controller_joining.cpp
    bool ReceiveWhileComputerIsActive(const InputEvent& event);
    bool canAddPlayerForController(const Controller& controller) const;
    void TryAddLocalPlayer(Controller& sender);
    void AddLocalPlayer(Controller& sender);
    void JoinCouch(int slot, LobbyPlayer& lobbyPl, Controller& sender);
    void ToggleRuleBook(LobbyPlayer& lobbyPl, Controller& sender);
    void setupController(LobbyPlayer& lobbyPl);
    void RestoreAnimal(LobbyPlayer& lobbyPl, Player& player, Controller& controller, Animals animal, bool couch);
    void UpdatePlayerIndicatorToPlayerState(LobbyPlayer& lobbyPlayer);
    Routine GrabGSIDForPlayer(Ref<LobbyPlayer> lobbyPlayer);
    Routine GetAssosiatedLobbyPlayers(Ref<Player> player);

    // ---- Lobby cursors: level_select_controller_cursors.cpp
    Routine createCursorForPlayer(Ref<Object> lobbyPlayerObj, bool showCursor);
    Routine setupLobbyCursor(Ref<Object> lobbyCursorObj);

    // ---- Unlocks: level_select_controller_unlocks.cpp
    void SendUnlockMessageFromClient(LobbyPlayer& lobbyPl, LevelName targetLevel);
    /// Whether it has offered one, which ends the check.
    bool OfferUnlock(LobbyPlayer& lobbyPl, const SaveFileData& save, LobbyPlayer& first);
    bool OfferOutfit(LobbyPlayer& lobbyPl, const SaveFileData& save, LobbyPlayer& first);
    void setClientCharacterUnlocks();
    bool HasRegularPortalTo(LevelName level) const;
    Ref<LevelPortal> FirstRegularPortalTo(LevelName level) const;

    // ---- Animals: level_select_controller_animals.cpp
    void ReturnToStartPoint(Character& character);
    // ---- Departures: level_select_controller_departure.cpp
    void UnseatCouchPartner(Player& player, Controller& controller);

    void ReturnToCursor(LobbyPlayer& lobbyPl, Character& character);
    bool IsUnlockedHere(Animals animal) const;

    // ---- Synchronised
    int treehouseState = 0;
    int unlockedCharacters = 0;  ///< Bit n for the animal of value n that the host's main user has.
    bool HostIsLoaded = false;

    // ---- Scene values
    int MinPlayers = 2;
    float CameraHeight = 0;
    Template<LobbyCursor> CursorTemplate;
    std::vector<Ref<Object>> CursorSpawnPoint;
    Ref<HotseatMessage> HotseatPlayerMessage;
    float HotSeatMessageTime = 0;  ///< Seconds.
    Ref<LevelUnlockCounter> levelUnlockCounter;
    std::vector<Ref<Object>> TreehouseGeneralArt;
    Ref<Collider> CameraBounds;
    Ref<Collider> CameraboundsWithCredits;
    Ref<Collider> CursorBounds;
    Ref<Collider> StartViewBounds;
    std::vector<Ref<Object>> UndergroundCharacterPosition;  ///< By network number - 1.
    Template<> magicSmoke;
    float ForceStartTime = 0;      ///< Seconds.
    float ForceStartWarnTime = 0;  ///< Seconds.
    float readyTime = 0;           ///< Seconds from the countdown to the lock of the votes.
    float flashingTime = 0;        ///< Seconds per step of the light chase.
    float arrowRemovalTime = 0;    ///< Seconds between two arrows going.
    float countDownCoolDown = 0;   ///< Seconds after a called-off countdown before another.
    Template<InventoryBook> GameRuleBookTemplate;
    Template<ModsDisplayController> modsDisplayControllerTemplate;
    Ref<TreeHouseRenderControl> treehouseRenderControl;
    Ref<OutfitManager> outfitManager;

    // ---- State
    Ref<LoadingInterstitialSplash> FadeOut;
    std::vector<Ref<LobbyPlayer>> JoinedPlayers = std::vector<Ref<LobbyPlayer>>(4);  ///< By lobby slot.
    std::vector<Ref<UnLockInfo>> CharacterUnlocks;
    std::vector<Ref<UnLockInfo>> LevelUnlocks;
    std::vector<Ref<UnLockInfo>> OutfitUnlocks;
    LevelName UnlockInLevel = LevelName::FARM;
    OrderedMap<unsigned, LevelName> unlockQuestionMarks;  ///< Host: by the node id of each peer.

    bool levelChosen = false;
    bool readyStarted = false;
    bool castingVotes = false;
    bool votingDone = false;
    std::vector<Ref<LobbyPlayer>> readyCountList;
    float forceStartTimer = 0;
    int forcingStart = 0;  ///< The host's own players at a door.
    float readyTimer = 0;
    /// In the order that the arrows joined.
    OrderedMap<Ref<VoteArrow>, Ref<LevelPortal>> ArrowsInContention;
    float countDownCoolDownTimer = 0;
    bool shuttingDown = false;

    std::vector<Ref<Controller>> controllersRequestingJoinIn;
    bool transitioningToMainMenu = false;
    bool requestTransitionToMainMenu = false;
    bool freeFormCamEnabled = false;
    bool waitingForCouchPlayerCreation = false;
    bool GameRuleBookInitialized = false;
    std::vector<std::function<void()>> onRuleBookInitialized;
    bool connectedToMasterRelay = false;
};

}  // namespace brambleton
