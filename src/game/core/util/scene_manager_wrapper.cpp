/*
 * Passes scene changes to the platform services, either at once or from a routine that empties and
 * unloads the old scene beforehand.
 */
#include "game/core/util/scene_manager_wrapper.h"

#include <memory>

#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "game/core/platform/platform_services.h"

namespace brambleton {

void SceneManagerWrapper::LoadScene(const std::string& sceneName) {
    IPlatformServices::Get().LoadScene(sceneName, {});
}

// The name is taken by value, because it is still needed several frames after the caller has gone
// on.
Routine SceneManagerWrapper::DoGentleSceneLoad(std::string sceneName) {
    co_await Seconds(0.5f);
    for (Object* root : Scene::Roots()) root->Destroy();
    co_await NextFrame();
    Scene::Unload();
    co_await NextFrame();

    Log::Info("Actually loading {}", sceneName);

    // Shared, because the answer may come after this routine has been stopped.
    auto answered = std::make_shared<bool>(false);
    // The result is ignored: a failed load ends the wait too.
    IPlatformServices::Get().LoadScene(sceneName, [answered](bool) { *answered = true; });
    while (!*answered) co_await NextFrame();
}

bool SceneManagerWrapper::IsInMainMenu() {
    return Scene::Name() == "MainMenu";
}

}  // namespace brambleton
