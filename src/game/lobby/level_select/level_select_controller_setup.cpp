/*
 * Brings the treehouse up in stages and uncovers the screen at the end. WaitForInitialization
 * drives it: connection and player waits come first, then setupLobby, then the rule book, then
 * SetupLobbyAfterWait as an action held until the book is ready. The host goes straight through
 * and raises HostIsLoaded when done, while a client holds back until it sees that flag or its wait
 * runs out. GameRuleBookInitialized is the shared signal that releases the held actions and lets
 * the final steps go on.
 */
#include <array>
#include <exception>

#include "engine/assets/localization.h"
#include "engine/assets/template_afresh.h"
#include "engine/net/net.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "game/character/art/outfits/outfit_manager.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/players/player.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/hud/emote_system.h"
#include "game/hud/mods_display_controller.h"
#include "game/input/controller.h"
#include "game/input/keyboard_input.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/level_select/level_unlock_counter.h"
#include "game/lobby/players/lobby_start_point.h"
#include "game/lobby/treehouse/button_slide.h"
#include "game/lobby/treehouse/game_rule_prop.h"
#include "game/lobby/treehouse/tree_house_render_control.h"
#include "game/lobby/treehouse/treehouse_grow.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/buttons/navigation_buttons.h"
#include "game/menus/elements/loading_interstitial_splash.h"
#include "game/net/lobby_manager.h"
#include "game/net/lobby_manager_manager.h"
#include "game/net/messages/lobby_messages.h"
#include "game/net/messages/rule_messages.h"
#include "game/net/players/lobby_player.h"
#include "game/net/players/network_player_tracker.h"
#include "game/online/matchmaking/matchmaker.h"
#include "game/online/matchmaking/matchmaking_lobby.h"
#include "game/online/matchmaking/transporter.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/profile/stats.h"
#include "game/stage/camera/zoom_camera.h"

namespace brambleton {
namespace {

/// Seconds that a host behind the relay waits for its public address before it gives up.
constexpr int RelayWaitLimit = 10;
/// Unscaled seconds that a client waits for its host's set-up before it carries on regardless.
constexpr float HostWaitLimit = 15;
/// A frame counts as steady below this many unscaled seconds; the wait gives up after `SteadyWaitLimit`.
constexpr float SteadyFrameTime = 0.05f;
constexpr float SteadyWaitLimit = 3;

// Searches inactive children too, so an animal that is switched off is still found. Gives null if
// the point has none, which callers must test.
Ref<Character> AnimalAt(const LobbyStartPoint& point) {
    return point.GetObject().FindInChildren<Character>(Inactive::Include);
}

// A missing session or tracker counts as not waiting, so the loop in WaitForInitialization ends
// instead of hanging.
bool PlayerTrackerWaits() {
    Ref<LobbyManager> session = LobbyManager::instance();
    return session && session->PlayerTracker && session->PlayerTracker->WaitingForLobbyPlayerInit();
}

}  // namespace

// Runs the action at once if the book is ready and otherwise queues it for DoSpawnRuleBook, so
// callers needn't care which came first.
void LevelSelectController::ExecuteOnRuleBookInitialized(std::function<void()> action) {
    if (GameRuleBookInitialized) return action();
    onRuleBookInitialized.push_back(std::move(action));
}

Routine LevelSelectController::WaitForInitialization() {
    co_await NextFrame();
    // Only an online start that still lacks the host address goes through the relay wait.
    // WaitForRelay returns in both cases, so success is read from connectedToMasterRelay; on
    // failure the game is aborted and no lobby is built.
    if (!GameSettings::GetInstance().StartLocal && Transporter::Instance().AwaitingHostAddress()) {
        co_await WaitForRelay();
        if (!connectedToMasterRelay) {
            LobbyManagerManager::Instance().AbortGameInProgress(Localization::Translate("Network/FailedToConnectUnet"),
                                                                KickReasons::NONE);
            co_return;
        }
    }
    if (PlayerTrackerWaits()) {
        Log::Info("LevelSelectController: Waiting for player init...");
        while (PlayerTrackerWaits()) co_await NextFrame();
    }
    // Later steps, such as the client's loaded message, need a local lobby player. This wait has
    // no time limit.
    if (!GetFirstLocalLobbyPlayer()) {
        Log::Info("LevelSelectController: Waiting for first local lobby player...");
        while (!GetFirstLocalLobbyPlayer()) co_await NextFrame();
    }
    GameSettings::GetInstance().OnTreehouseStart();

    if (Net::IsHost()) {
        setupLobby();
        co_await NextFrame();
        SpawnRuleBook();
        // HostIsLoaded comes last, after the late set-up and the event, so that it isn't raised
        // over a half-built lobby.
        ExecuteOnRuleBookInitialized([this] {
            if (GameRuleBook) GameRuleBook->ShowingOnHost = true;
            SetupLobbyAfterWait();
            GameEventManager::SendEvent(NetworkHostLobbyLoadedEvent());
            HostIsLoaded = true;
        });
    } else {
        // The client builds nothing until the host is ready, then follows the same steps. Its
        // loaded message goes out once its own book exists, and carries the network number of its
        // first local player.
        co_await WaitForHostToLoad();
        setupLobby();
        co_await NextFrame();
        SpawnRuleBook();
        ExecuteOnRuleBookInitialized([this] {
            if (GameRuleBook) GameRuleBook->ShowingOnHost = false;
            if (Ref<LobbyPlayer> first = GetFirstLocalLobbyPlayer()) {
                MsgClientLoadedTreehouse loaded;
                loaded.NetworkPlayerNumber = first->networkNumber;
                Net::SendToHost(loaded);
            }
            SetupLobbyAfterWait();
        });
    }
    while (!GameRuleBookInitialized) co_await NextFrame();
    // Loading tends to cause long frames, so the splash stays up until they have passed. FadeOut
    // here uncovers the screen.
    co_await WaitForStableFramerate();
    if (FadeOut) FadeOut->FadeOut();
}

// Looks once per real second, at most ten times. An address that arrives after 3.4 seconds is
// noticed at the fourth look, and the loop then ends because OnServerAddressReport has set the
// flag. If the flag is already set, there is no wait.
Routine LevelSelectController::WaitForRelay() {
    for (int waited = 0; waited < RelayWaitLimit && !connectedToMasterRelay; ++waited) {
        co_await RealSeconds(1);
        if (!Transporter::Instance().AwaitingHostAddress()) OnServerAddressReport();
    }
}

Routine LevelSelectController::WaitForHostToLoad() {
    if (HostIsLoaded) co_return;
    Log::Info("Waiting for Host to Initialize");
    float waited = 0;
    while (!HostIsLoaded) {
        // Unscaled time keeps the limit honest even if the game's time scale is slowed or stopped.
        waited += Time::UnscaledDelta();
        if (waited > HostWaitLimit) {
            Log::Error("[Net] Waited more than 15 seconds for host to become ready.");
            Log::Error("[Net] The treehouse goes on as if the host were ready; things may look out of step.");
            Log::Error("[Net] If this keeps happening, please send us the game's log.");
            // Raised by the client itself, so that anything else that reads the flag carries on as
            // well.
            HostIsLoaded = true;
            co_return;
        }
        co_await NextFrame();
    }
}

void LevelSelectController::OnServerAddressReport() {
    connectedToMasterRelay = true;
}

// The buttons' link to this controller is set before the routine creates the book, so it is in
// place by the time any button exists.
void LevelSelectController::SpawnRuleBook() {
    PickableRuleButton::levelSelectController = this;
    StartRoutine(DoSpawnRuleBook());
}

// Spreads the work over several frames. Every template is optional: without a book the routine
// still reaches the end and sets the flag, since WaitForInitialization would otherwise wait
// forever.
Routine LevelSelectController::DoSpawnRuleBook() {
    if (GameRuleBookTemplate) {
        GameRuleBook = InstantiateAfresh(GameRuleBookTemplate);
        if (GameRuleBook->SecondScreenPage) {
            undergroundComputer = GameRuleBook->SecondScreenPage->GetObject().FindInChildren<UndergroundComputer>();
        }
        // The computer gets its portals before Initialize is called on it further down.
        if (undergroundComputer) undergroundComputer->slotPortals = snapshotPortals;
        GameRuleBook->UiCamera = UICamera;
        if (UICamera) GameRuleBook->GetObject().SetParent(&UICamera->GetObject(), Keep::LocalPose);
        GameRuleProp::GameRuleBook = GameRuleBook;
    }
    if (modsDisplayControllerTemplate && UICamera) {
        Instantiate(modsDisplayControllerTemplate->GetObject(), {.parent = &UICamera->GetObject()});
    }
    if (undergroundComputer) undergroundComputer->Initialize();
    co_await NextFrame();
    if (undergroundComputer) undergroundComputer->OnSelectLevelCodesTab();
    co_await NextFrame();
    if (treehouseRenderControl) treehouseRenderControl->EnableOverlay();
    co_await NextFrame();
    // Set before the queue is run. An action that itself calls ExecuteOnRuleBookInitialized then
    // runs at once; with the flag still down it would join a queue that is not emptied again.
    GameRuleBookInitialized = true;
    std::vector<std::function<void()>> queued = std::move(onRuleBookInitialized);
    onRuleBookInitialized.clear();
    for (std::function<void()>& action : queued) action();
}

// Players and animals come first, then input and camera. The host alone announces the mode, sets
// the party button and restores the rules; the mode event and the level count follow on every
// machine.
void LevelSelectController::setupLobby() {
    for (const Ref<LobbyPlayer>& lobbyPl : LobbyPlayers()) SetUpLobbyPlayer(*lobbyPl);
    ShowUnlockedAnimals();
    Controller::AddGlobalReceiver(this);
    if (MainCamera && CameraBounds) MainCamera->SetBounds(CameraBounds->WorldBounds());
    if (Net::IsHost()) {
        MsgSwitchToMode mode;
        mode.toMode = GameSettings::GetInstance().GameMode();
        Net::SendToAll(mode);
        if (PartyModeButton) {
            if (GameSettings::GetInstance().LockPartyButton) {
                PartyModeButton->Lock();
            } else {
                PartyModeButton->Unlock();
            }
        }
        RestoreLobbyRules();
    }
    GameEventManager::SendEvent(GameModeSetEvent{GameSettings::GetInstance().GameMode()});
    if (levelUnlockCounter) levelUnlockCounter->CountLevels();
}

void LevelSelectController::SetUpLobbyPlayer(LobbyPlayer& lobbyPl) {
    const Ref<Player> local = lobbyPl.LocalPlayer;
    // A local player who has logged out is removed, and the rest of the set-up is skipped for
    // them.
    if (lobbyPl.IsLocalPlayer() && local && local->LoggedOut) return lobbyPl.RemovePlayer();
    if (lobbyPl.IsLocalPlayer()) {
        setupController(lobbyPl);
    } else {
        lobbyPl.FindLobbyObjects();
        UpdatePlayerIndicatorToPlayerState(lobbyPl);
    }
    const GameState& state = GameState::GetInstance();
    // True after a snapshot level, whose name RpcSetNextLevel left in the game state, or after the
    // blank level. Such players start underground instead of at their usual point, except those
    // with COUCH status.
    const bool fromSnapshotOrBlank = !state.currentSnapshotInfo.snapshotName.empty() ||
                                     state.lastLevelPlayed == GameState::GetLevelSceneName(LevelName::BLANKLEVEL);
    if (fromSnapshotOrBlank && lobbyPl.PlayerStatus() != LobbyStatus::COUCH) {
        // Network numbers are used as starting at 1 and positions at 0, so player 1 gets position
        // 0.
        Object* underground = UndergroundPositionAt(lobbyPl.networkNumber - 1);
        for (const Ref<LobbyStartPoint>& point : StartingPoints) {
            if (!point || point->AssociatedCharacter != lobbyPl.PickedAnimal) continue;
            Ref<Character> animal = AnimalAt(*point);
            if (animal && underground) animal->PositionCharacter(underground->Position(), true);
            // Stops at the first point for the picked animal, even if nothing could be moved
            // there.
            break;
        }
    }
    if (Ref<LobbyManager> session = LobbyManager::instance(); Net::IsHost() && session && session->PlayerTracker) {
        session->PlayerTracker->RemoveGamePlayer(lobbyPl.networkNumber);
    }
}

// Collects the host's unlocked animals as one bit each: animals 0 and 3 give 1 + 8 = 9. Bits
// already set are kept, never cleared. A locked animal is disabled unless someone has picked it,
// and without a save all of them count as locked. Clients take their own path through
// setClientCharacterUnlocks.
void LevelSelectController::ShowUnlockedAnimals() {
    if (!Net::IsHost()) return setClientCharacterUnlocks();
    const SaveFileData* save = MainUserSave();
    const StatBoolArray* unlocked = save ? &save->GetStat(Stats::CharactersUnlocked) : nullptr;
    int bits = unlockedCharacters;
    for (const Ref<LobbyStartPoint>& point : StartingPoints) {
        if (!point) continue;
        const int animal = static_cast<int>(point->AssociatedCharacter);
        if (unlocked && animal >= 0 && animal < Count(unlocked->values) && unlocked->values[animal]) {
            bits |= 1 << animal;
        } else if (Ref<Character> character = AnimalAt(*point); character && !character->picked) {
            character->Disable(false);
        }
    }
    unlockedCharacters = bits;
}

// Counterpart of MemorizeLastLobbyPreset. The index wins over the copy, and whichever is used is
// then reset, so the same rules aren't applied again on a later visit.
void LevelSelectController::RestoreLobbyRules() {
    GameSettings& settings = GameSettings::GetInstance();
    if (lastLobbyRulesetIdx != -1) {
        settings.ToPreset(lastLobbyRulesetIdx);
        lastLobbyRulesetIdx = -1;
    } else if (lastLobbyRulesetCopy) {
        settings.ApplyTemporaryRuleset(*lastLobbyRulesetCopy, true, true, true, true);
        ClearLastLobbyRulesetCopy();
    }
}

// Runs once the rule book is ready, on host and client alike. The host sets the growth stage from
// its stats, while a client shows the stage it already holds in `treehouseState`.
void LevelSelectController::SetupLobbyAfterWait() {
    StatTracker::Instance().SaveGameForAllUsers();
    if (Net::IsHost()) {
        CallCmdSetTreehouseGrowState(StatTracker::Instance().TreehouseLevel());
    } else {
        ShowGrowthStage(treehouseState);
    }
    RestoreCustomPortalInfo();
    if (MainCamera && StartViewBounds) MainCamera->AddTarget(*StartViewBounds);
    FrameAnimalsInPlay();

    GameSettings& settings = GameSettings::GetInstance();
    if (Net::IsHost()) {
        if (MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby()) {
            lobby->SetLobbyVisible(true);
            lobby->SetMatchProgress(0);
        }
        // Defaults go in before the save file's overrides; the other way round they would wipe
        // them out.
        if (settings.WasUsingCustomRules) settings.SetAllDefaults();
        settings.ApplySaveFileOverrides();
    }
    SetUpEmotes();
    if (outfitManager) outfitManager->RebuildDatabase();
    if (Ref<LobbyManager> session = LobbyManager::instance()) {
        for (int slot = 0; slot < Count(JoinedPlayers); ++slot) {
            // A slot is written only when the session has a lobby player there; otherwise its
            // earlier entry stays.
            if (Ref<LobbyPlayer> member = session->MemberAt(slot).As<LobbyPlayer>()) JoinedPlayers[slot] = member;
        }
    }
    // A failure in the unlock check is logged and goes no further. If it escaped, the modifier
    // refresh below would be skipped, and on the host HostIsLoaded would not be raised.
    try {
        checkForAvailableUnlocks();
    } catch (const std::exception& error) {
        Log::Error("Error while checking available unlocks: {}\n{}", error.what(), "(no stack trace)");
    }
    if (Modifiers::GetInstance().IsNonDefault() || settings.HaveNonDefaultRules()) {
        Modifiers::GetInstance().OnModifiersDynamicChange();
        GameEventManager::SendEvent(ModifiersChangedEvent{TabletRule::None});
    }
}

// Points the camera at each picked animal that isn't sitting and turns on its lobby collider in
// the same pass, so without a main camera the colliders are left alone too. The frame size changes
// only if at least one animal was added.
void LevelSelectController::FrameAnimalsInPlay() {
    if (!MainCamera) return;
    MainCamera->ForceShowAllPlayer(true);
    int framed = 0;
    for (const Ref<LobbyStartPoint>& point : StartingPoints) {
        Ref<Character> animal = point ? AnimalAt(*point) : nullptr;
        if (!animal || !animal->picked || animal->Sitting) continue;
        MainCamera->AddTarget(*animal);
        animal->SetLobbyCollider(true);
        ++framed;
    }
    MainCamera->ForceShowAllPlayer(false);
    if (StartViewBounds) MainCamera->AddTarget(*StartViewBounds);
    if (framed > 0) MainCamera->SetFrameSizes(CameraHeight);
}

// Only local players are given cameras and the lobby context. One without an emote system is
// logged and passed over, so the others still get theirs.
void LevelSelectController::SetUpEmotes() {
    for (const Ref<LobbyPlayer>& lobbyPl : LobbyPlayers()) {
        if (!lobbyPl->IsLocalPlayer()) continue;
        if (!lobbyPl->EmoteSystem) {
            Log::Error("Lobby Player {} ({}) has no EmoteSystem", lobbyPl->networkNumber, lobbyPl->playerName);
            continue;
        }
        lobbyPl->EmoteSystem->SceneCamera = MainCamera ? MainCamera->Find<Camera>() : nullptr;
        lobbyPl->EmoteSystem->UICamera = UICamera;
        lobbyPl->EmoteSystem->SetEmoteContext(EmoteSystem::EmoteContext::CONTEXT_LOBBY);
    }
}

// Keeps the last three frame times in a ring and returns when all are at most 0.05 seconds. The
// starting values of 0.5 are deliberately too slow, so at least three real frames must be
// measured: times of 0.2, 0.03, 0.03 and 0.03 end the wait on the fourth, which overwrites the
// 0.2.
Routine LevelSelectController::WaitForStableFramerate() {
    std::array<float, 3> recent{0.5f, 0.5f, 0.5f};
    float waited = 0;
    for (int next = 0;; next = (next + 1) % Count(recent)) {
        recent[next] = Time::UnscaledDelta();
        waited += recent[next];
        if (std::ranges::all_of(recent, [](float frame) { return frame <= SteadyFrameTime; })) co_return;
        co_await NextFrame();
        // Gives up once the measured frames add up to three seconds, so a slow machine still gets
        // to see the lobby.
        if (waited >= SteadyWaitLimit) co_return;
    }
}

}  // namespace brambleton
