#pragma once

#include <string>
#include <string_view>

#include "game/core/levels/level_name.h"

namespace brambleton {

/// A built-in level's name in the current language; empty for anything but a built-in level.
std::string LocalizedLevelName(LevelName level);

/// The level whose scene that is. Only an exact match counts, and of the prototypes only the first six. Anything else
/// gives `FARM`.
LevelName LevelNameOfScene(std::string_view sceneName);

}  // namespace brambleton
