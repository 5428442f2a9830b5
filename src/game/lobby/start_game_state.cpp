/*
 * Initializes the long-lived services once on creation, then checks on each update whether the
 * first real scene may be loaded. Loading waits until the asset loader is idle and `waitingFor` is
 * below 1; with `LoadMainMenu` off, it is never asked for here.
 */
#include "game/lobby/start_game_state.h"

#include "engine/assets/localization.h"
#include "engine/system/log.h"
#include "game/core/util/scene_manager_wrapper.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/net/lobby_manager_manager.h"
#include "game/online/matchmaking/transporter.h"
#include "game/platform/asset_load_helper.h"
#include "game/platform/launch.h"
#include "game/saves/snapshots/level_thumbnail_cache.h"
#include "game/saves/snapshots/quick_saver.h"

namespace brambleton {

REGISTER_COMPONENT(StartGameState);

void StartGameState::Describe(Fields& fields) {
    fields.Optional("waitingFor", waitingFor);
    fields.Optional("LoadMainMenu", LoadMainMenu);
}

// The services are set up here and not in `OnUpdate`, so that they come before the scene load that
// `OnUpdate` asks for.
void StartGameState::OnCreate() {
    Log::Debug("Handling language stuff : {}", Localization::Languages().size());
    Log::Debug("Waiting to initialize: {}{}", waitingFor, LoadMainMenu ? " then loading main menu" : "");
    LobbyManagerManager::Instance().Initialize();
    WorkerThreadManager::Instance().Initialize();
    LevelThumbnailCache::Instance().Initialize();
    QuickSaver::RemoveUnfinishedLocalSaves();
    Transporter::Instance().Initialize();
}

void StartGameState::OnUpdate() {
    // A request that is still queued counts too, or the menu would be asked for, and loaded, twice.
    if (!AssetLoadHelper::IsIdle() || waitingFor >= 1 || !LoadMainMenu) return;

    Log::Info("Done waiting for initialization, loading main menu.");
    const std::string& chosenScene = LaunchedWith().scene;
    // No member records that the load was asked for; the idle test above is what stops the
    // following updates from asking again.
    chosenScene.empty() ? SceneManagerWrapper::LoadScene("MainMenu") : AssetLoadHelper::LoadScene(chosenScene);
}

}  // namespace brambleton
