/*
 * Two plain forwards that make the shared level title and scene name lookups available through the
 * controller, adding no logic.
 */
#include "game/core/levels/level_title.h"
#include "game/lobby/level_select/level_select_controller.h"

namespace brambleton {

std::string LevelSelectController::GetLocalizedLevelName(LevelName level) {
    return LocalizedLevelName(level);
}

LevelName LevelSelectController::GetLevelNameEnumFromSceneName(std::string_view sceneName) {
    return LevelNameOfScene(sceneName);
}

}  // namespace brambleton
