#pragma once

#include <span>
#include <string_view>

#include "game/core/level_name.h"

namespace brambleton {

/// The names that a built-in level goes by.
struct LevelEntry {
    std::string_view scene;
    std::string_view nameTerm;
    std::string_view musicEvent;
    std::string_view ambienceEvent;
};

/// Indexed by `LevelName`.
std::span<const LevelEntry, BuiltInLevelCount> BuiltInLevels();

/// Null for `RANDOM`, the prototypes and undeclared values.
const LevelEntry* FindBuiltInLevel(LevelName level);

}  // namespace brambleton
