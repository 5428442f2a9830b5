#include "support/playtest.h"

#include "engine/system/files/preferences.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/platform/store/parsley_reviews.h"
#include "game/platform/store/store.h"
#include "game/saves/profile/stat_tracker.h"
#include "support/installed_services.h"

namespace brambleton {

Playtest::Playtest(uint64_t seed) : EngineTest(seed) {
    WorkerThreadManager::lockstep = true;
    Store::Get() = Store();
    // The back end hears of the game's own account, whatever stand-in an earlier test signed in with.
    InstalledServices::PutBack();
    ParsleyReviews::Shutdown();
    Modifiers::LoadModifiersAsset();
    // The rules, too, start as their asset gives them.
    GameSettings::LoadGameSettingsAsset();
    // The seats last for the process, so an earlier test in it may have left players seated with its controllers.
    PlayerManager::GetInstance().ClearAllPlayers();
    PlayerManager::GetInstance().FirstUserLoggedIn = false;
    // So does the profile, which each test keeps in a data folder of its own.
    StatTracker::Instance().OnMainControllerRemoved();
    // A test plays offline, with no back end to sign in to, unless it starts one and points the game at it.
    Preferences::SetText("backendForm", "none");
}

void Playtest::Boot(LaunchOptions options) {
    Launch(std::move(options));
    RunFrames();
}

void Playtest::StartIn(const std::string& scene) {
    if (!Scene::LoadNow(scene)) throw std::runtime_error("Could not start in the scene " + scene);
    RunFrames();
}

bool Playtest::WaitForScene(std::string_view scene) {
    return WaitForBackground([&] { return Scene::Name() == scene; });
}

}  // namespace brambleton
