#include "game/core/util/scene_manager_wrapper.h"

#include <memory>

#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "game/platform/asset_load_helper.h"
#include "game/platform/scene_path_helper.h"

namespace brambleton {

void SceneManagerWrapper::LoadScene(const std::string& sceneName) {
    AssetLoadHelper::LoadScene(ScenePathHelper::GetScenePath(sceneName));
}

Routine SceneManagerWrapper::DoGentleSceneLoad(std::string sceneName) {
    co_await Seconds(0.5f);
    for (Object* root : Scene::Roots()) root->Destroy();
    co_await NextFrame();
    Scene::Unload();
    co_await NextFrame();

    Log::Info("Actually loading {}", sceneName);

    // Shared, because the answer may come after this routine has been stopped.
    auto answered = std::make_shared<bool>(false);
    AssetLoadHelper::LoadScene(ScenePathHelper::GetScenePath(sceneName), [answered](bool) { *answered = true; });
    while (!*answered) co_await NextFrame();
}

bool SceneManagerWrapper::IsInMainMenu() {
    return Scene::Name() == "MainMenu";
}

}  // namespace brambleton
