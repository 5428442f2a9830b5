/*
 * Sets up the treehouse scene, keeps it running and takes it down again. On creation it makes
 * itself the latest instance; on start it copies the unlock lists, begins listening, enters the
 * session and gathers the portals. Updates do nothing until the host has loaded, and stop short of
 * the lobby work once a level is chosen. Growth stages go through a command that stores the stage
 * and a remote call that shows it on the other peers. The remaining methods move the camera's
 * bounds or give guarded access to lists and saves.
 */
#include "game/lobby/level_select/level_select_controller.h"

#include "engine/audio/audio.h"
#include "engine/input/keyboard.h"
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/net/synced_state.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/frame/time.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "game/character/art/outfits/outfit_manager.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/core/events/player_events.h"
#include "game/core/events/save_events.h"
#include "game/core/levels/level_table.h"
#include "game/core/state/game_state.h"
#include "game/core/util/save_system_protector.h"
#include "game/cursors/cursor.h"
#include "game/hud/banners/hotseat_message.h"
#include "game/hud/mods_display_controller.h"
#include "game/input/controller.h"
#include "game/input/keyboard_input.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/lobby/level_select/level_unlock_counter.h"
#include "game/lobby/players/hot_seat.h"
#include "game/lobby/players/lobby_cursor.h"
#include "game/lobby/players/lobby_start_point.h"
#include "game/lobby/players/player_join_indicator.h"
#include "game/lobby/portals/custom_level_portal.h"
#include "game/lobby/treehouse/button_slide.h"
#include "game/lobby/treehouse/tree_house_render_control.h"
#include "game/lobby/treehouse/treehouse_grow.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/menus/elements/loading_interstitial_splash.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/net/players/lobby_player_events.h"
#include "game/online/matchmaking/matchmaker.h"
#include "game/online/matchmaking/matchmaking_lobby.h"
#include "game/platform/launch.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/profile/stats.h"
#include "game/saves/unlocks/unlock_info.h"
#include "game/saves/unlocks/unlock_info_library.h"
#include "game/stage/camera/zoom_camera.h"

namespace brambleton {
namespace {

// An index outside the list gives null, as does an empty reference inside it, so callers need a
// single null check for both cases.
template <class T>
T* At(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < Count(list) ? list[index].Get() : nullptr;
}

/// Raises a count of the main user's to `raised` when it is no higher than `atMost`.
void RaiseCount(SaveFileData& save, StatKey<StatCount> key, int atMost, int raised) {
    if (StatCount& stat = save.GetStat(key); stat.count <= atMost) stat.Set(raised);
}

/// The treehouse that the session is in is the one that it holds.
class TreehouseFinder final : public ITreehouseControl::Finder {
public:
    // This can differ from Last for a while: a new treehouse becomes the last instance in
    // OnCreate, but enters the session only in OnStart.
    Ref<ITreehouseControl> Current() const override {
        const Ref<LobbyManager> session = LobbyManager::instance();
        return session ? Ref<ITreehouseControl>(session->CurrentLevelSelectController) : nullptr;
    }

    Ref<ITreehouseControl> Last() const override { return LevelSelectController::lastInstance; }
};

TreehouseFinder finder;
// The flag exists for its initializer, which installs the finder during static initialization. It
// has to stay below `finder`, since objects in one source file are initialized in the order in
// which they are defined.
[[maybe_unused]] const bool treehouseFound = (ITreehouseControl::Finder::Install(finder), true);

}  // namespace

REGISTER_COMPONENT(LevelSelectController);

void LevelSelectController::Describe(Fields& fields) {
    fields.Optional("MinPlayers", MinPlayers);
    fields.Optional("CameraHeight", CameraHeight);
    fields.Optional("PlayerJoinIndicators", PlayerJoinIndicators);
    fields.Optional("CursorTemplate", CursorTemplate);
    fields.Optional("CursorSpawnPoint", CursorSpawnPoint);
    fields.Optional("StartingPoints", StartingPoints);
    fields.Optional("HotseatPlayerMessage", HotseatPlayerMessage);
    fields.Optional("HotSeatCouch", HotSeatCouch);
    fields.Optional("HotSeatMessageTime", HotSeatMessageTime);
    fields.Optional("PartyModeButton", PartyModeButton);
    fields.Optional("TreehouseGrower", TreehouseGrower);
    fields.Optional("levelUnlockCounter", levelUnlockCounter);
    fields.Optional("TreehouseGeneralArt", TreehouseGeneralArt);
    fields.Required("CameraBounds", CameraBounds);
    fields.Optional("CameraboundsWithCredits", CameraboundsWithCredits);
    fields.Optional("CursorBounds", CursorBounds);
    fields.Required("MainCamera", MainCamera);
    fields.Optional("UICamera", UICamera);
    fields.Optional("snapshotPortals", snapshotPortals);
    fields.Optional("UndergroundCharacterPosition", UndergroundCharacterPosition);
    fields.Optional("magicSmoke", magicSmoke);
    fields.Optional("CountDownStart", CountDownStart);
    fields.Optional("outfitManager", outfitManager);
    fields.Optional("ForceStartTime", ForceStartTime);
    fields.Optional("ForceStartWarnTime", ForceStartWarnTime);
    fields.Required("readyTime", readyTime);
    fields.Optional("flashingTime", flashingTime);
    fields.Optional("arrowRemovalTime", arrowRemovalTime);
    fields.Optional("countDownCoolDown", countDownCoolDown);
    fields.Required("StartViewBounds", StartViewBounds);
    fields.Optional("GameRuleBookTemplate", GameRuleBookTemplate);
    fields.Optional("modsDisplayControllerTemplate", modsDisplayControllerTemplate);
    fields.Optional("treehouseRenderControl", treehouseRenderControl);
}

void LevelSelectController::DescribeSynced(SyncedState& state) {
    state.Add(treehouseState, unlockedCharacters, HostIsLoaded);
}

void LevelSelectController::OnCreate() {
    FadeOut = LoadingInterstitialSplash::Instance();
    if (FadeOut) FadeOut->SetFadeOutAutomatically(false);
    if (PickableButton::maskAll) PickableButton::ResetMasks();
    // A treehouse created while the old one still exists takes over here, which is why OnDestroy
    // compares before it clears the pointer.
    lastInstance = this;
    // For as long as it is the last instance, and whatever else it listens to.
    GameEventManager::ChangeListener<LobbyPlayerDestroyedEvent>(this, true);
    // One entry is made for each snapshot portal, and only while the flag is unset, so entries
    // that already exist are not wiped.
    if (!snapshotPortalInfoMade) {
        snapshotPortalInfo.assign(snapshotPortals.size(), SnapshotInfo());
        snapshotPortalInfoMade = true;
    }
}

void LevelSelectController::OnStart() {
    // Copies, as the offers shuffle them. At start, so that a library beside the treehouse is there.
    if (Ref<UnlockInfoLibrary> library = UnlockInfoLibrary::Instance()) {
        OutfitUnlocks = library->AllOutfitUnlocks;
        CharacterUnlocks = library->AllCharacterUnlocks;
        LevelUnlocks = library->AllLevelUnlocks;
    }
    ChangeListener(true);
    if (Ref<LobbyManager> session = LobbyManager::instance()) {
        session->EnterTreehouse(*this);
        const MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby();
        // The session counts as local when there is no matchmaking lobby, and also when there is
        // one that is not valid.
        session->AllLocal = !(lobby && lobby->IsValid());
        session->reloadingScene = false;
    }
    GameState& state = GameState::GetInstance();
    state.PreservePlayers = false;
    state.Paused = false;
    portals.clear();
    // Inactive portals are gathered as well, because ShowGrowthStage walks this list and would
    // otherwise never reach them. Clearing it first prevents duplicates.
    for (Ref<LevelPortal> portal : Scene::FindAll<LevelPortal>(Inactive::Include)) {
        portal->levelSelectController = this;
        portals.push_back(portal);
    }
    Audio::Post("SFX_Lobby_Challenge_Muffle", GetObject());
    GetFreeFormCamEnabled();
    StartRoutine(WaitForInitialization());
}

void LevelSelectController::OnUpdate() {
    // HostIsLoaded is part of the synced state, so the other peers hold back here as well until
    // the host's value reaches them.
    if (!HostIsLoaded) return;
    // This comes before the check of `levelChosen`, so a request to leave for the main menu is
    // still honoured after a level has been picked.
    if (requestTransitionToMainMenu) TransitionToMainMenu(std::nullopt);
    if (Ref<LobbyManager> session = LobbyManager::instance(); session && session->HasPlayersLockedForLoad()) {
        // Asked for again on every update while players are locked for the load, so the protection
        // is renewed for as long as that lasts.
        SaveSystemProtector::Protect(5);
    }
    UpdateDebugKeys();
    if (levelChosen) return;
    UpdateStartView();
    UpdateBeckoningSigns();
    // The lobby record and the start machine are driven by the host alone; the other peers run
    // only the view and the signs above.
    if (Net::IsHost()) {
        UpdateLobbyRecord();
        UpdateStartMachine();
    }
}

void LevelSelectController::OnDestroy() {
    // Cleared only if it still points here, so that destroying an old treehouse does not wipe out
    // its successor. It happens even at shutdown, before the early return.
    if (lastInstance == this) lastInstance = nullptr;
    // At quit the bus and the controllers are going too.
    if (Scene::IsShuttingDown() || GameState::wasDestroyed) shuttingDown = true;
    if (shuttingDown) return;
    ChangeListener(false);
    StopReceivingInput();
    Controller::RemoveGlobalReceiver(this);
}

// Adding and removing share one list of events, so whatever OnStart subscribes to is what
// OnDestroy gives up. A new event handled by this class belongs in this list.
void LevelSelectController::ChangeListener(bool adding) {
    GameEventManager::ChangeListener<
        LobbyPlayerRemovedEvent, LocalPlayerRemovedEvent, CharacterPickedEvent, CharacterVoteEvent,
        LobbyPlayerCreatedEvent, LobbyCursorCreatedEvent, CheatUnlockEvent, CheatUnlockHalfEvent, OneUnlockMaker,
        NetworkClientDisconnectEvent, NetworkMessageReceivedEvent, GameModeSetEvent, ResetDataEvent,
        DrivingPlayerRemovedEvent, PlatformPlayerRemovedEvent, CheatKonamiEvent>(this, adding);
}

void LevelSelectController::UpdateDebugKeys() {
    // The free camera or debug mode is enough for the P key, which toggles the interface camera;
    // the Home key below works in debug mode only.
    const bool cameraKey = freeFormCamEnabled || GameState::DebugMode;
    if (cameraKey && Keyboard::WentDown(KeyCode::P) && UICamera) {
        UICamera->SetEnabled(!UICamera->IsEnabled());
    }
    if (!GameState::DebugMode || !Keyboard::WentUp(KeyCode::Home)) return;
    SaveFileData& save = StatTracker::Instance().GetSaveFileDataForMainUser();
    // RaiseCount never lowers a count: with 2 and 3, a count of 0 to 2 becomes 3, while 7 stays 7.
    // All three are raised before the check for unlocks, so that it sees the new values.
    RaiseCount(save, Stats::GamesPlayed, 2, 3);
    RaiseCount(save, Stats::GamesSinceLastCharacterLevelUnlocked, 4, 5);
    RaiseCount(save, Stats::GamesSinceLastLevelUnlocked, 4, 5);
    checkForAvailableUnlocks();
}

void LevelSelectController::GetFreeFormCamEnabled() {
    // Only ever switches the flag on. A launch without the option leaves the flag as it was.
    if (LaunchedWith().freeCamera) freeFormCamEnabled = true;
}

void LevelSelectController::CallCmdSetTreehouseGrowState(int newtreehouseState) {
    CmdSetTreehouseGrowState(newtreehouseState);
}

void LevelSelectController::GrowWithTheProfile() {
    // The stage comes from this peer's own saved progress, and goes through the command so that
    // the other peers get it as well.
    CallCmdSetTreehouseGrowState(StatTracker::Instance().TreehouseLevel());
}

void LevelSelectController::ShowPickedOutfits(int networkNumber, Animals animal, bool skin) {
    // Network numbers count from 1 and the indicators from 0, so number 1 uses entry 0. With four
    // indicators, 0 and 5 are both logged as errors and change nothing.
    if (networkNumber < 1 || networkNumber > Count(PlayerJoinIndicators)) return Log::Error("Invalid network number");
    playerJoinIndicator* indicator = PlayerJoinIndicators[networkNumber - 1].Get();
    // The name is rewritten only when the skin flag differs from the one the indicator has; a call
    // with the same flag does nothing.
    if (indicator && indicator->altSkin != skin) indicator->setAnimalName(animal, skin);
}

void LevelSelectController::CmdSetTreehouseGrowState(int newtreehouseState) {
    COMMAND(CmdSetTreehouseGrowState, newtreehouseState);
    ShowGrowthStage(newtreehouseState);
    // Stored in the synced field as well as sent by the remote call: the field keeps the stage,
    // while the call makes peers redraw the tree and its portals.
    treehouseState = newtreehouseState;
    RpcSetTreeHouseGrowState(newtreehouseState);
}

void LevelSelectController::RpcSetTreeHouseGrowState(int newtreehouseState) {
    REMOTE_CALL(RpcSetTreeHouseGrowState, newtreehouseState);
    // The peer with authority is left out because the command has already shown the stage there.
    if (!HasAuthority()) ShowGrowthStage(newtreehouseState);
}

void LevelSelectController::ShowGrowthStage(int stage) {
    if (TreehouseGrower) TreehouseGrower->SetNewState(stage);
    const std::vector<const LevelEntry*> order = LevelsInUnlockOrder();
    for (const Ref<LevelPortal>& portal : portals) {
        // Custom level portals have no place in the unlock order, so growth leaves them as they
        // are.
        if (!portal || portal.As<CustomLevelPortal>()) continue;
        const auto place = std::ranges::find_if(
            order, [&](const LevelEntry* level) { return level->Level() == portal->targetLevel(); });
        // Places count from 0, so stage 2 grows the portals of the first three levels in the
        // order. A level that is not in the order at all counts as grown at every stage.
        portal->SetGrown(place == order.end() || place - order.begin() <= stage);
    }
}

void LevelSelectController::RpcAddStartView() {
    REMOTE_CALL(RpcAddStartView);
    // The start area becomes one more target for the camera to frame, until RpcRemoveStartView
    // takes the same object out again. Both do nothing if the camera or the area is missing.
    if (MainCamera && StartViewBounds) MainCamera->AddTarget(*StartViewBounds);
}

void LevelSelectController::RpcRemoveStartView() {
    REMOTE_CALL(RpcRemoveStartView);
    if (MainCamera && StartViewBounds) MainCamera->RemoveTarget(*StartViewBounds);
}

void LevelSelectController::GotoCreditCameraMode() {
    // Reached from the credits' animation through CreditMover. The wider bounds are optional;
    // without them the camera keeps those it has, and GotoRegularCameraBounds later puts the
    // regular ones back.
    if (MainCamera && CameraboundsWithCredits) MainCamera->SetBounds(CameraboundsWithCredits->WorldBounds());
}

void LevelSelectController::GotoRegularCameraBounds() {
    if (MainCamera && CameraBounds) MainCamera->SetBounds(CameraBounds->WorldBounds());
}

std::vector<Ref<LobbyPlayer>> LevelSelectController::LobbyPlayers() {
    Ref<LobbyManager> session = LobbyManager::instance();
    // Without a session the list is empty, so callers can loop over the result without checking
    // for one.
    return session ? session->GetLobbyPlayers() : std::vector<Ref<LobbyPlayer>>();
}

SaveFileData* LevelSelectController::MainUserSave() {
    const std::vector<SaveFileData*> active = StatTracker::Instance().GetActiveUserSaveFileDatas();
    // The first active user counts as the main one. There may be none, so callers have to check
    // for null before using the save.
    return active.empty() ? nullptr : active.front();
}

Ref<playerJoinIndicator> LevelSelectController::IndicatorAt(int index) const {
    // Takes a position counted from 0, unlike ShowPickedOutfits, which takes a network number. Out
    // of range gives an empty reference, without an error in the log.
    return At(PlayerJoinIndicators, index);
}

Object* LevelSelectController::CursorSpawnPointAt(int index) const {
    return At(CursorSpawnPoint, index);
}

Object* LevelSelectController::UndergroundPositionAt(int index) const {
    return At(UndergroundCharacterPosition, index);
}

}  // namespace brambleton
