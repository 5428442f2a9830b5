/*
 * Takes the match down, either back to the lobby or to the main menu. Both ways cover the screen
 * first and change scenes behind the splash, using routines started on LobbyManagerManager instead
 * of on this object. Flags make sure that each way out starts once per game control. The lobby
 * path is led by the machine with authority, which tells the others to fade, and the host then
 * loads the next scene.
 */
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/system/log.h"
#include "engine/system/text/enum_names.h"
#include "game/character/character.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/util/scene_manager_wrapper.h"
#include "game/cursors/cursor.h"
#include "game/match/game_control.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/elements/loading_interstitial_splash.h"
#include "game/menus/user_message_manager.h"
#include "game/net/lobby_manager.h"
#include "game/net/lobby_manager_manager.h"
#include "game/net/players/game_player.h"
#include "game/pieces/placeable.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/stage/grid/graphpaper.h"
#include "game/stage/level.h"

namespace brambleton {
namespace {

constexpr const char* MainMenuScene = "MainMenu";
constexpr const char* MenuMusic = "MUS_Menu_Start";

/// By game mode.
constexpr std::array LobbyMusic{"Lobby_Freeplay", "Lobby_Normal", "Lobby_PartyMode", "Lobby_Challenge"};

// Seconds.
constexpr float CleanUpTime = 0.2f;
constexpr float ReasonDisplayTime = 5;

// Finishes once the splash is fully shown. Without a splash it logs an error and finishes at once,
// and the pointer is tested again each frame, so leaving never hangs on a missing splash.
Routine CoverScreen() {
    Ref<LoadingInterstitialSplash> splash = LoadingInterstitialSplash::Instance();
    splash ? splash->FadeIn() : Log::Error("fadeOut is null");
    while (splash && splash->State() != UISplashScreen::STATE::SHOW) co_await NextFrame();
}

}  // namespace

void GameControl::EndGame() {
    fadeToLobby();
    PrepareToLeave();
    SendGameEnd(false);
    // In the WAIT phase RunPhase does nothing, so no more game logic runs while the screen fades.
    if (HasAuthority()) nextPhase = GamePhase::WAIT;
}

void GameControl::fadeToLobby() {
    // The order of the tests matters: a machine without authority returns before the exchange and
    // leaves the flag untouched.
    if (!HasAuthority() || std::exchange(fadingToLobby, true)) return;
    RpcStartFadingOut(false, std::string(LobbyManager::TreehouseScene));
    PlayLobbyMusic();
}

void GameControl::PlayLobbyMusic() {
    RpcPlayMusic(MenuMusic);
    // The mode's number is the index, so LobbyMusic must keep the order of the GameMode values. A
    // mode past the fourth entry makes at() throw.
    RpcPlayMusic(LobbyMusic.at(ToInt(GameSettings::GetInstance().GameMode())));
}

void GameControl::RpcPlayMusic(const std::string& musicName) {
    REMOTE_CALL(RpcPlayMusic, musicName);
    Audio::Post(musicName, GetObject());
}

void GameControl::RpcStartFadingOut(bool toMainMenu, const std::string& levelSceneName) {
    REMOTE_CALL(RpcStartFadingOut, toMainMenu, levelSceneName);
    if (toMainMenu) Audio::Post(MenuMusic, GetObject());
    // The main menu fade gets an empty reason here, while BackToMainMenu passes on the one it was
    // given.
    LobbyManagerManager::Instance().StartRoutine(toMainMenu ? FadeToMainMenu(this, {})
                                                            : FadeOutStay(this, levelSceneName));
    sendEndAnalytics();
}

// Both parameters are taken by value because the routine outlives the call that started it, and a
// reference to the caller's string could dangle after the first wait. The game control may also be
// gone by then, so self is tested again before use.
Routine GameControl::FadeOutStay(Ref<GameControl> self, std::string levelSceneName) {
    co_await CoverScreen();
    if (self) self->CleanUpSceneForLoad();
    co_await Seconds(CleanUpTime);
    // Only the host changes the scene. With an empty name the level is cleaned up and no scene is
    // loaded from here.
    if (Net::IsHost() && !levelSceneName.empty()) Net::ChangeScene(levelSceneName);
}

void GameControl::BackToMainMenu(AbortReason abortReason) {
    if (std::exchange(GoingBackToMainMenu, true)) return;
    if (!localSetupStartDone) {
        // The splash is still up, so there is nothing to fade.
        if (UserMessageManager* messages = UserMessageManager::Instance(); messages && abortReason) {
            messages->UserMessage(*abortReason, ReasonDisplayTime, UserMsgPriority::lo, false);
        }
        return SceneManagerWrapper::LoadScene(MainMenuScene);
    }
    LobbyManagerManager::Instance().StartRoutine(FadeToMainMenu(this, std::move(abortReason)));
    if (Net::IsHost()) PrepareToLeave();
}

Routine GameControl::FadeToMainMenu(Ref<GameControl> self, AbortReason abortReason) {
    co_await CoverScreen();
    if (self && self->HasAuthority()) self->PlayLobbyMusic();
    // Runs even if the game control has gone in the meantime, so the reason still reaches the
    // manager.
    LobbyManagerManager::Instance().AbortGameInProgress(std::move(abortReason));
}

void GameControl::PrepareToLeave() {
    MainCamera->AllowFollow(false);
    for (GamePlayer* player : QueuedPlayers()) {
        // The exchange empties the player's slot as it takes the character, so a second call finds
        // nothing to do, and CleanUpSceneForLoad no longer reaches these characters and cursors
        // through the player.
        if (Ref<Character> character = std::exchange(player->CharacterInstance, nullptr)) {
            character->GetObject().SetParent(nullptr);
            character->Disable(true);
        }
        if (Ref<Cursor> cursor = std::exchange(player->CursorInstance, nullptr)) {
            cursor->GetObject().SetParent(nullptr);
            cursor->Disable(false, false);
        }
    }
}

void GameControl::CleanUpSceneForLoad() {
    // Set before anything is destroyed, because OnStep checks it and then leaves the pieces alone.
    CleanUpStarted = true;
    if (LevelLayout) {
        for (Object* object : LevelLayout->DeletePreUnload) CheckNullAndDestroy(object);
    }
    // The list is copied before the level goes, so the loop below does not depend on what the
    // destruction does to the registry.
    const std::vector<Ref<Placeable>> pieces = Placeable::AllPlaceables();
    CheckNullAndDestroy(LevelLayout);
    CheckNullAndDestroy(invBookInstance);
    CheckNullAndDestroy(graphPaper);
    for (Placeable* piece : pieces) CheckNullAndDestroy(piece);
    for (GamePlayer* player : QueuedPlayers()) {
        CheckNullAndDestroy(player->CharacterInstance);
        CheckNullAndDestroy(player->CursorInstance);
    }
}

}  // namespace brambleton
