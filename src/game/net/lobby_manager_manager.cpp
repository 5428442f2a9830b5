/*
 * Carries out what a session cannot well do to itself: destroying its lobby players, ending it and
 * returning to the main menu. Requests are only noted when they are made, and OnUpdate works
 * through them later. A graceful abort lets the match or treehouse lead the way out and falls back
 * to a plain request if there is neither. AbortGame then closes the session, shows the reason and
 * loads the menu, and OnSceneChanged clears away what is left when that scene arrives. The object
 * is kept across scenes, so it outlasts each session it ends.
 */
#include "game/net/lobby_manager_manager.h"

#include "engine/net/net.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/core/events/user_message_events.h"
#include "game/core/players/player_manager.h"
#include "game/core/stages/round_control.h"
#include "game/core/stages/treehouse_control.h"
#include "game/core/state/game_state.h"
#include "game/core/util/save_system_protector.h"
#include "game/core/util/scene_manager_wrapper.h"
#include "game/net/loading_cover.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"
#include "game/online/matchmaking/matchmaker.h"

namespace brambleton {
namespace {

constexpr const char* MainMenuScene = "MainMenu";
constexpr const char* BootScene = "Parsleyfield";

// In seconds.
constexpr float SaveProtectionTime = 5;
constexpr float ReasonDisplayTime = 5;

}  // namespace

REGISTER_COMPONENT(LobbyManagerManager);

LobbyManagerManager& LobbyManagerManager::Instance() {
    if (!instance) Object::Create("LobbyManager Manager")->Add<LobbyManagerManager>();
    // Relies on OnCreate having set `instance` by the time Add returns.
    return *instance;
}

void LobbyManagerManager::OnCreate() {
    if (instance) return GetObject().Destroy();
    instance = this;
    GetObject().KeepAcrossScenes();
}

void LobbyManagerManager::OnDestroy() {
    if (instance == this) Log::Info("LobbyManagerManager shutting down...");
}

void LobbyManagerManager::Initialize() {
    // Dropping the old connections first lets Initialize run again without each scene change being
    // handled twice.
    Scene::Changed.Disconnect(*this);
    Scene::Loaded.Disconnect(*this);
    Scene::Changed.Connect(*this, [this](const std::string&, const std::string& next) { OnSceneChanged(next); });
    Scene::Loaded.Connect(*this, [](const std::string&) { GameState::OnSceneChange(); });
}

void LobbyManagerManager::OnUpdate() {
    // Destroying comes first because it can mark further numbers, which are then announced in the
    // same frame. The abort comes last, so these removals are announced before it takes the
    // session down.
    DestroyMarkedPlayers();
    for (int number : std::exchange(removedNetworkNumbers, {})) NotifyPlayerRemoved(number);
    if (abortGameRequested) AbortGame();
}

void LobbyManagerManager::MarkLobbyPlayerToRemove(LobbyPlayer& lobbyPlayer) {
    playersToRemove.insert(&lobbyPlayer);
    MarkLobbyPlayerRemoved(lobbyPlayer.networkNumber);
}

void LobbyManagerManager::MarkLobbyPlayerRemoved(int networkNumber) {
    // MarkLobbyPlayerToRemove has queued the object by now, so it is destroyed even if its number
    // is refused here; only the announcement is dropped.
    if (networkNumber < 1 || networkNumber > PlayerManager::maxPlayers) return Log::Error("Invalid network number...");
    removedNetworkNumbers.insert(networkNumber);
}

void LobbyManagerManager::DestroyMarkedPlayers() {
    for (const Ref<LobbyPlayer>& player : std::exchange(playersToRemove, {})) {
        if (!player) {
            Log::Warning("Marked LobbyPlayer Object was already destroyed!");
            continue;
        }
        Log::Warning("Destroying LobbyPlayer Object");
        RemoveLobbyPlayerFromSlots(*player);
        // At once, so that the number which it marks as it goes is the one already waiting to be announced.
        player->GetObject().DestroyNow();
    }
}

void LobbyManagerManager::RemoveLobbyPlayerFromSlots(const LobbyPlayer& lobbyPlayer) {
    Ref<LobbyManager> session = LobbyManager::instance();
    // The slot may have passed to another player in the meantime, so it is cleared only while it
    // still holds this one.
    if (!session || session->MemberAt(lobbyPlayer.Slot()) != &lobbyPlayer) return;
    Log::Warning("Removing lobby player from slots at index : {}", lobbyPlayer.Slot());
    session->ClearSlot(lobbyPlayer.Slot());
}

void LobbyManagerManager::NotifyPlayerRemoved(int networkNumber) {
    Log::Warning("Sending LobbyPlayerRemovedEvent for player {}", networkNumber);
    GameEventManager::SendEvent(LobbyPlayerRemovedEvent{networkNumber});
}

void LobbyManagerManager::AbortGameInProgressGracefully(AbortReason abortReason) {
    Log::Warning("AbortGameInProgressGracefully called with reason {}", abortReason.value_or("None"));
    SaveSystemProtector::Protect(SaveProtectionTime);

    Ref<LobbyManager> session = LobbyManager::instance();
    // A match takes precedence over a treehouse. Without a session both are empty, and the plain
    // abort remains.
    if (Ref<IRoundControl> match = session ? session->CurrentMatch() : nullptr) {
        match->DeclareSessionDead();
        match->BackToMainMenu(abortReason);
    } else if (Ref<ITreehouseControl> treehouse = session ? session->CurrentTreehouse() : nullptr) {
        treehouse->BackToMainMenu(abortReason);
    } else {
        Instance().AbortGameInProgress(abortReason);
    }
}

void LobbyManagerManager::AbortGameInProgress(AbortReason reason, KickReasons) {
    Log::Warning("AbortGameInProgress called with reason {}", reason.value_or("None"));
    // Until AbortGame lowers the flag, further requests are ignored, together with their reasons.
    if (abortGameRequested) return;
    SaveSystemProtector::Protect(SaveProtectionTime);
    SetAbortReason(std::move(reason));
    abortGameRequested = true;
    Log::Info("Abort game requested!");
}

void LobbyManagerManager::SetAbortReason(AbortReason reason) {
    // The first cause wins, so a lost connection that merely follows from it does not replace its
    // text. An empty reason takes no place, and a later one can still be set.
    if (abortReason) return Log::Warning("Did not set abort reason to {}", reason.value_or(""));
    Log::Info("Abort reason set to {}", reason.value_or(""));
    abortReason = std::move(reason);
}

void LobbyManagerManager::AbortGame() {
    // Lowered before the scene check, so a request made in the menu or boot scene is dropped
    // instead of being tried again every frame.
    abortGameRequested = false;
    if (Scene::Name() == MainMenuScene || Scene::Name() == BootScene) return;

    Log::Warning("Aborting game and returning to main menu");
    if (Ref<LobbyManager> session = LobbyManager::instance()) {
        // The match stays until the menu has loaded, and must not step on without its session.
        if (Ref<IRoundControl> match = session->CurrentMatch()) match->DeclareSessionDead();
        // Must come before the destruction, since releasing the players, stopping the network and
        // leaving the matchmaker's lobby all run through the session.
        session->Disconnect();
        session->GetObject().Destroy();
    }
    // The exchange empties the stored reason, so it is shown once and the next abort can set its
    // own.
    if (AbortReason reason = std::exchange(abortReason, {})) {
        ShowUserMessage({.Text = *reason, .Duration = ReasonDisplayTime});
    }
    // A second abort during the fade must not start another load of the menu.
    if (!leaving.IsRunning()) leaving = StartRoutine(FadeOutToLoad());
}

Routine LobbyManagerManager::FadeOutToLoad() {
    // Without a cover the load begins at once. With one, the loop checks the reference again each
    // frame, so a cover that disappears does not hold up the way to the menu.
    if (Ref<LoadingCover> cover = LoadingCover::Instance()) {
        cover->Cover();
        while (cover && !cover->Covering()) co_await NextFrame();
    }
    co_await SceneManagerWrapper::DoGentleSceneLoad(MainMenuScene);
}

void LobbyManagerManager::OnSceneChanged(const std::string& name) {
    lastSceneLoaded = name;
    ++SceneLoadCounter;
    Log::Info("Scene change: {}", name);
    SaveSystemProtector::Protect(SaveProtectionTime);

    if (name == LobbyManager::TreehouseScene) {
        if (Ref<LobbyManager> session = LobbyManager::instance()) session->SetLobbyScene(name);
        // Undoes the increment above, so the counter tells how many scenes have followed the
        // treehouse: 0 there, 1 in the next.
        SceneLoadCounter = 0;
    } else if (name == MainMenuScene) {
        // The cover lifts only after this, so the clearing happens behind it.
        ClearSessionAway();
        if (Ref<LoadingCover> cover = LoadingCover::Instance()) cover->Uncover();
    }
}

void LobbyManagerManager::ClearSessionAway() {
    // These are only marked and go in the next OnUpdate, which also empties their slots and
    // announces their numbers.
    for (LobbyPlayer* player : Scene::FindAll<LobbyPlayer>()) MarkLobbyPlayerToRemove(*player);
    for (const Ref<GamePlayer>& player : Scene::FindAll<GamePlayer>()) player->GetObject().Destroy();
    // After an abort, Disconnect has already left the lobby; this serves ways to the menu that did
    // not pass through it.
    if (Matchmaker::CurrentMatchmakingLobby()) Matchmaker::Instance().LeaveLobby("", UserMsgPriority::lo);
    Net::Stop();
    // One that was not aborted would stay on as a dead session, and the next treehouse could not start its own.
    if (Ref<LobbyManager> session = LobbyManager::instance()) session->GetObject().Destroy();
}

void LobbyManagerManager::OnMainMenuUpdate() {
    // The list is swapped out first, so each action runs once, and one that queues another leaves
    // it for the next call.
    for (const auto& action : std::exchange(mainMenuActions, {})) action();
}

}  // namespace brambleton
