/*
 * Translates between levels and what they are called, giving a localized title for a level and a
 * level for a scene name.
 */
#include "game/core/levels/level_title.h"

#include "engine/assets/localization.h"
#include "game/core/levels/level_table.h"
#include "game/core/state/game_state.h"

namespace brambleton {

std::string LocalizedLevelName(LevelName level) {
    const LevelEntry* entry = FindBuiltInLevel(level);
    return entry ? Localization::Translate(entry->nameTerm) : "";
}

LevelName LevelNameOfScene(std::string_view sceneName) {
    for (LevelName level : AllLevelValues()) {
        // The comparison is by number: PROTOTYPE6 is 106, so 107 and 108 are left out, while
        // levels added by data stay below 100 and are included.
        const bool recognised = level != LevelName::RANDOM && level <= LevelName::PROTOTYPE6;
        if (recognised && GameState::GetLevelSceneName(level) == sceneName) return level;
    }
    return LevelName::FARM;
}

}  // namespace brambleton
