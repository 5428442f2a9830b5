/*
 * Translates between level values and their names, in one direction for display and in the other
 * from a scene name.
 */
#include "engine/system/enum_names.h"
#include "game/core/game_state.h"
#include "game/core/level_table.h"
#include "game/core/level_title.h"
#include "game/lobby/level_select_controller.h"

namespace brambleton {

std::string LevelSelectController::GetLocalizedLevelName(LevelName level) {
    return LocalizedLevelName(level);
}

LevelName LevelSelectController::GetLevelNameEnumFromSceneName(std::string_view sceneName) {
    for (LevelName level : AllLevelValues()) {
        // The upper bound relies on enum order: a level placed after PROTOTYPE6 is not matched and
        // comes back as FARM.
        const bool recognised = level != LevelName::RANDOM && level <= LevelName::PROTOTYPE6;
        if (recognised && GameState::GetLevelSceneName(level) == sceneName) return level;
    }
    return LevelName::FARM;
}

}  // namespace brambleton
