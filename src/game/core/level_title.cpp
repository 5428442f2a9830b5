/*
 * Turns a level into its displayed name by translating the title term in its table row.
 */
#include "game/core/level_title.h"

#include "engine/assets/localization.h"
#include "game/core/level_table.h"

namespace brambleton {

std::string LocalizedLevelName(LevelName level) {
    const LevelEntry* entry = FindBuiltInLevel(level);
    return entry ? Localization::Translate(entry->nameTerm) : "";
}

}  // namespace brambleton
