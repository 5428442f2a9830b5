/*
 * Leaves the treehouse for a level or for the main menu. LaunchLevel disables the characters and
 * cursors, lets the host report and save, settles on a level and shares it through the Rpc
 * methods; RpcSetNextLevel also starts covering the screen. FadeToLevel then waits for the splash
 * to reach SHOW, cleans up and changes the scene, so the cover must be started by someone else or
 * that wait doesn't end. Two routes lead to the main menu, and both claim transitioningToMainMenu
 * so that they don't overlap. The rules remembered here are put back when the lobby is next set
 * up.
 */
#include <fmt/format.h>

#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/system/log.h"
#include "engine/system/math/random.h"
#include "engine/system/text/enum_names.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/levels/level_table.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/core/util/scene_manager_wrapper.h"
#include "game/cursors/cursor.h"
#include "game/input/controller.h"
#include "game/input/keyboard_input.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/players/lobby_cursor.h"
#include "game/lobby/portals/custom_level_portal.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/elements/loading_interstitial_splash.h"
#include "game/net/lobby_manager.h"
#include "game/net/lobby_manager_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/online/matchmaking/matchmaker.h"
#include "game/online/matchmaking/matchmaking_lobby.h"
#include "game/pieces/placeable.h"
#include "game/pieces/transport/animal_cannon.h"
#include "game/pieces/transport/teleporter.h"
#include "game/platform/analytic_event.h"
#include "game/platform/analytics_wrapper.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/profile/stats.h"
#include "game/saves/snapshots/quick_saver.h"

namespace brambleton {
namespace {

/// How often the random door draws before it settles for the farm.
constexpr int RandomLevelDraws = 50;

/// Seconds that the treehouse waits once the screen is covered, so that the last sounds and saves get out.
constexpr float PauseBeforeLoad = 0.2f;

using SplashState = UISplashScreen::STATE;

// Lays 128 random bits out as a version 4 UUID. The literal 4 is the version digit, and 0x8000
// with the 0x3fff mask forces the variant bits: if the top 16 bits of `low` are 0x1234, the fourth
// group is 0x9234, and it always lies between 8000 and bfff. Six of the drawn bits are dropped to
// make room.
std::string NewMatchGuid() {
    RandomSource& random = Random();
    const uint64_t high = random.Next();
    const uint64_t low = random.Next();
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xffff, high & 0xfff,
                       0x8000 | ((low >> 48) & 0x3fff), low & 0xffffffffffffULL);
}

}  // namespace

// The order matters: reports and saves read the portals, players and settings while the treehouse
// still stands, and the level is shared before the fade routine starts. Steps under `host` run
// once per session, the others on whichever machine makes the call.
void LevelSelectController::LaunchLevel(LevelPortal& portal) {
    Audio::Post("UI_Lobby_Level_Selected", GetObject());
    Audio::Post("SFX_Lobby_Stop", GetObject());
    DisableEveryoneForLaunch();
    const bool host = Net::IsHost();
    if (host) RemovePlayersWithoutAnimal();

    // Drawn on every caller, but only the host's value goes anywhere: to the matchmaking lobby and
    // to the analytics events.
    const std::string matchGuid = NewMatchGuid();
    if (host) {
        Log::Info("Generating new MatchGUID: {}", matchGuid);
        if (MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby()) lobby->SetMatchGuid(matchGuid);
    }

    // Null for an ordinary portal, which is why each later use of `custom` tests it first.
    auto* custom = dynamic_cast<CustomLevelPortal*>(&portal);
    if (AnalyticsWrapper::EnabledOnPlatform() && host) ReportMatchStart(matchGuid, portal);
    if (host && custom && custom->snapshotInfo && !custom->snapshotInfo->code.empty()) {
        const std::string& code = custom->snapshotInfo->code;
        if (GameSparksManager* backEnd = GameSparksManager::Instance())
            backEnd->CreateQuery(false)->NotifySnapshotPlayed(code);
        Log::Info("Playing snapshot code {}", GameSparksQuery::GetFormattedSnapshotCode(code));
    }

    // An empty XML becomes nullopt, so a value left by an earlier launch is overwritten here as
    // well.
    QuickSaver::levelPortalXml = portal.SnapshotXml().empty() ? std::nullopt : std::optional(portal.SnapshotXml());
    if (host) {
        RememberCustomPortals();
        MemorizeLastLobbyPreset();
    }
    StopReceivingInput();
    RpcSetGameMode(GameSettings::GetInstance().GameMode());

    PlayedSnapshotInfo next = DescribeLevelOf(portal);
    // These three are class-wide and don't belong to the treehouse scene, so changing the scene
    // would not reset them. Without this step the next level would start with entries and a
    // sequence number carried over from here.
    Placeable::SetInitialSequenceID(0);
    Teleporter::AllTeleporters.clear();
    AnimalCannon::AllAnimalCannon.clear();
    // RANDOM is resolved once, here, and the concrete level replaces the one that DescribeLevelOf
    // took from the portal. Sending RANDOM itself would leave the receivers without a level to
    // load. The analytics event has already gone out with the portal's own target, so it still
    // says RANDOM.
    const LevelName level = portal.targetLevel() == LevelName::RANDOM ? ChooseRandomLevel() : portal.targetLevel();
    next.nextLevel = level;
    // Comes before FadeToLevel because it also starts the splash that the routine waits for.
    RpcSetNextLevel(next);
    RpcPlayMusic(GameState::GetLevelMusString(level));
    RpcPlayMusic(GameState::GetLevelAmbienceString(level));

    StartRoutine(FadeToLevel(GameState::GetLevelSceneName(level), false, std::nullopt));
    levelChosen = true;
}

// Sends one start event and four detail events that share `matchGuid`, which is what ties them
// together. Online, the player count comes from the lobby and the tag from the settings; offline,
// the count comes from the player manager and the tag is Fun.
void LevelSelectController::ReportMatchStart(const std::string& matchGuid, LevelPortal& portal) const {
    const MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby();
    const bool online = lobby && lobby->IsValid();
    const auto* custom = dynamic_cast<const CustomLevelPortal*>(&portal);
    const std::string code = custom && custom->snapshotInfo ? custom->snapshotInfo->code : "";
    GameSettings& settings = GameSettings::GetInstance();
    const int players = online ? Count(LobbyPlayers()) : PlayerManager::GetInstance().NumPlayers();
    AnalyticEvent::MatchStartHostEvent(matchGuid, online, portal.targetLevel(), settings.GameMode(), players, code,
                                       online ? settings.lobbyTag : LobbyTags::Fun, settings.enableTwitchVoting);
    GameRulePreset preset;
    // With no ruleset selected, the preset is filled from the live settings, so the events below
    // describe the rules in force in both cases.
    if (auto selected = settings.GetCurrentRuleset()) {
        preset = *selected;
    } else {
        preset.LoadRulesFromSettings();
    }
    AnalyticEvent::MatchRulesEvent(matchGuid, preset);
    AnalyticEvent::MatchPointsEvent(matchGuid, preset);
    AnalyticEvent::MatchBlocksEvent(matchGuid, preset);
    AnalyticEvent::MatchModifiersEvent(matchGuid, Modifiers::GetInstance());
}

void LevelSelectController::DisableEveryoneForLaunch() {
    for (const Ref<LobbyPlayer>& player : LobbyPlayers()) {
        if (Ref<Character> character = player->CharacterInstance()) character->Disable(false);
        if (Ref<Cursor> cursor = player->CursorInstance()) cursor->Disable(false, false);
    }
}

// Players still on Animals::NONE when the level is chosen are dropped from the session. Without a
// session there is nobody to drop and nothing happens.
void LevelSelectController::RemovePlayersWithoutAnimal() {
    Ref<LobbyManager> session = LobbyManager::instance();
    if (!session) return;
    for (const Ref<LobbyPlayer>& player : session->GetLobbyPlayers()) {
        if (player->PickedAnimal != Animals::NONE) continue;
        session->RemoveLobbyPlayer(*player);
        // Gone before the scene changes, so that nobody takes it along.
        LobbyManagerManager::Instance().OnUpdate();
    }
}

void LevelSelectController::RememberCustomPortals() {
    // Sized before the loop because `slots` collects pointers into this container; growing it
    // later could move the elements and leave those pointers dangling.
    snapshotPortalInfo.resize(snapshotPortals.size());
    std::vector<const SnapshotInfo*> slots;
    for (int index = 0; index < Count(snapshotPortals); ++index) {
        const CustomLevelPortal* custom = snapshotPortals[index].Get();
        snapshotPortalInfo[index] = custom && custom->snapshotInfo ? *custom->snapshotInfo : SnapshotInfo();
        // Empty portals push a null pointer instead of being left out, so a slot's position still
        // matches its portal. Three portals with the middle one empty give first, null, third.
        slots.push_back(custom && custom->snapshotInfo ? &snapshotPortalInfo[index] : nullptr);
    }
    StatTracker::Instance().GetSaveFileDataForMainUser().SetPortalInfo(slots);
}

// An ordinary portal yields just its target level with LevelTypes::Any and no snapshot name. That
// empty name matters later: SetUpLobbyPlayer reads it from the game state to decide whether
// players return underground.
LevelSelectController::PlayedSnapshotInfo LevelSelectController::DescribeLevelOf(LevelPortal& portal) const {
    PlayedSnapshotInfo info;
    info.nextLevel = portal.targetLevel();
    info.snapshotType = LevelTypes::Any;
    const auto* custom = dynamic_cast<const CustomLevelPortal*>(&portal);
    if (!custom || !custom->snapshotInfo) return info;
    info.snapshotName = custom->snapshotInfo->snapshotName;
    info.snapshotCode = custom->snapshotInfo->code;
    info.snapshotType = custom->snapshotInfo->levelType;
    if (const std::optional<AuthorInfo>& author = custom->snapshotInfo->authorInfo) {
        info.authorID = author->GSID;
        info.authorDisplayName = author->displayName;
        info.authorPlatform = author->platform;
        info.authorPlatformID = author->platformID;
    }
    return info;
}

// With a save, draws from all level values and throws away those that don't qualify, so the loop
// needs a limit. Without one, unlocks can't be known and the choice is between FARM and ROOFTOPS,
// as far as they have scenes. FARM is the last resort in both cases and is returned without
// further checks.
LevelName LevelSelectController::ChooseRandomLevel() {
    SaveFileData* save = MainUserSave();
    RandomSource& random = Random();
    if (!save) {
        std::vector<LevelName> firstTwo;
        for (LevelName level : {LevelName::FARM, LevelName::ROOFTOPS}) {
            if (LevelPortal::LevelHasScene(level)) firstTwo.push_back(level);
        }
        return firstTwo.empty() ? LevelName::FARM : random.Pick(firstTwo);
    }
    const StatBoolArray* unlocked = &save->GetStat(Stats::LevelsUnlocked);
    const std::vector<LevelName> values = AllLevelValues();
    for (int draw = 0; draw < RandomLevelDraws; ++draw) {
        const LevelName level = random.Pick(values);
        const int index = static_cast<int>(level);
        // The bounds test must stay ahead of the lookup: with 10 stored flags, a level numbered 12
        // counts as locked instead of being read past the end.
        const bool isUnlocked = unlocked && index < Count(unlocked->values) && unlocked->values[index];
        // Only a level that has been built can be drawn.
        if (level != LevelName::BLANKLEVEL && index <= 99 && isUnlocked && LevelPortal::LevelHasScene(level)) {
            return level;
        }
    }
    Log::Warning("Random level selection failed or timed out. Falling back to default level.");
    return LevelName::FARM;
}

// Keeps the lobby's rules in one of two forms for RestoreLobbyRules. A preset known to the
// settings is kept by index, say 3; when the index is -1, the rules are copied out of the settings
// instead. The old copy is dropped first so that it can't linger beside a valid index.
void LevelSelectController::MemorizeLastLobbyPreset() {
    ClearLastLobbyRulesetCopy();
    GameSettings& settings = GameSettings::GetInstance();
    if (auto preset = settings.GetCurrentRuleset()) lastLobbyRulesetIdx = settings.GetRulesetIndex(preset.get());
    if (lastLobbyRulesetIdx != -1) return;
    lastLobbyRulesetCopy = std::make_shared<GameRulePreset>();
    lastLobbyRulesetCopy->LoadRulesFromSettings();
}

void LevelSelectController::ClearLastLobbyRulesetCopy() {
    lastLobbyRulesetCopy.reset();
}

void LevelSelectController::StopReceivingInput() {
    GameState& state = GameState::GetInstance();
    for (const Ref<Controller>& controller : state.Controllers) {
        if (controller) controller->RemoveReceiver(this);
    }
    if (state.Keyboard) state.Keyboard->RemoveReceiver(this);
}

void LevelSelectController::RpcSetGameMode(GameMode gameMode) {
    REMOTE_CALL(RpcSetGameMode, gameMode);
    Log::Info("Receiving signal to set game mode to {}", EnumName(gameMode));
    GameSettings::GetInstance().SetGameMode(gameMode);
}

// Unlocks waiting in `nextUnlocks` survive only if the chosen level is the one they belong to:
// with UnlockInLevel at FARM, choosing ROOFTOPS clears them. The state is written before the
// splash starts, and its level info flag is set before FadeIn.
void LevelSelectController::RpcSetNextLevel(const PlayedSnapshotInfo& nextLevelInfo) {
    REMOTE_CALL(RpcSetNextLevel, nextLevelInfo);
    GameState& state = GameState::GetInstance();
    if (UnlockInLevel != nextLevelInfo.nextLevel) state.nextUnlocks.clear();
    state.SelectedLevel = nextLevelInfo.nextLevel;
    state.currentSnapshotInfo = nextLevelInfo;
    if (FadeOut) {
        FadeOut->showLevelInfoNextLoad = true;
        FadeOut->FadeIn();
    }
}

void LevelSelectController::RpcPlayMusic(const std::string& music) {
    REMOTE_CALL(RpcPlayMusic, music);
    Audio::Post(music, GetObject());
}

// The strings are taken by value because the routine outlives the call that started it; a
// reference to the caller's temporary would dangle after the first wait. With no splash at all,
// the first wait ends at once.
Routine LevelSelectController::FadeToLevel(std::string level, bool local, std::optional<std::string> abortReason) {
    while (FadeOut && FadeOut->State() != SplashState::SHOW) co_await NextFrame();
    Log::Info("Loading next level: {}", level);
    CleanupForLoad();
    co_await Seconds(PauseBeforeLoad);

    GameState& state = GameState::GetInstance();
    // Leaving for the menu is handled before `local` is looked at, and goes through
    // AbortGameInProgress rather than a scene load here.
    if (level == "MainMenu") {
        state.lastLevelPlayed.clear();
        LobbyManagerManager::Instance().AbortGameInProgress(abortReason, KickReasons::NONE);
        co_return;
    }
    state.lastLevelPlayed = level;
    if (local) {
        SceneManagerWrapper::LoadScene(level);
        for (const Ref<LobbyPlayer>& player : LobbyPlayers()) player->SetPlayerStatus(LobbyStatus::INACTIVE);
        co_return;
    }
    // A networked client stops here, having cleaned up and noted the level; the scene change below
    // is the host's to make.
    if (!Net::IsHost()) co_return;
    Log::Info("Server switching scenes");
    // The cursors are marked as in game and the character links cut before the change, so no lobby
    // player keeps pointing at a character of the old scene.
    for (const Ref<LobbyPlayer>& player : LobbyPlayers()) {
        if (auto cursor = player->CursorInstance().As<LobbyCursor>()) cursor->InGame = true;
        player->SetCharacterInstance(nullptr);
    }
    Net::ChangeScene(level);
}

void LevelSelectController::CleanupForLoad() {
    for (const Ref<Object>& art : TreehouseGeneralArt) {
        if (art) art->Destroy();
    }
    if (GameRuleBook) GameRuleBook->GetObject().Destroy();
}

// The request flag is cleared even when the call is refused, so one request is acted on at most
// once. The reason is stored straight away, ahead of the delay in the routine.
void LevelSelectController::TransitionToMainMenu(std::optional<std::string> abortReason) {
    requestTransitionToMainMenu = false;
    if (transitioningToMainMenu || !GetObject().IsActive()) {
        return Log::Warning("TransitionToMainMenu: Already transitioning...");
    }
    LobbyManagerManager::Instance().SetAbortReason(abortReason);
    StartRoutine(BackToMainMenuInASecond(abortReason));
}

Routine LevelSelectController::BackToMainMenuInASecond(std::optional<std::string> abortReason) {
    // On this route the flag is set here and not in TransitionToMainMenu, so it has to be tested
    // again: another exit may have claimed it in the meantime.
    if (transitioningToMainMenu) {
        Log::Warning("Already transitioning to main menu...");
        co_return;
    }
    Log::Warning("BackToMainMenuInASecond");
    transitioningToMainMenu = true;
    co_await Seconds(1);
    if (FadeOut) FadeOut->FadeIn();
    while (FadeOut && FadeOut->State() != SplashState::SHOW) co_await NextFrame();
    GameEventManager::SendEvent(ClearChatEvent());
    LobbyManagerManager::Instance().AbortGameInProgress(abortReason, KickReasons::NONE);
}

// The route without the one-second pause. It claims the flag at once, starts the splash itself
// because FadeToLevel only waits for it, and leaves the abort to that routine's "MainMenu" branch.
void LevelSelectController::BackToMainMenu(std::optional<std::string> abortReason) {
    if (transitioningToMainMenu) return Log::Warning("Already transitioning to main menu...");
    transitioningToMainMenu = true;
    LobbyManagerManager::Instance().SetAbortReason(abortReason);
    Log::Warning("BackToMainMenu");
    Controller::RemoveGlobalReceiver(this);
    if (FadeOut) FadeOut->FadeIn();
    StartRoutine(FadeToLevel("MainMenu", Net::IsHost(), abortReason));
}

}  // namespace brambleton
