#include "support/playtest.h"

#include "engine/system/preferences.h"
#include "game/core/rules/modifiers.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/platform/store/parsley_reviews.h"
#include "game/platform/store/store.h"

namespace brambleton {

Playtest::Playtest(uint64_t seed) : EngineTest(seed) {
    WorkerThreadManager::lockstep = true;
    Store::Get() = Store();
    ParsleyReviews::Shutdown();
    Modifiers::LoadModifiersAsset();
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
