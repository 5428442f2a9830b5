#pragma once

#include <string>

#include "game/core/level_name.h"

namespace brambleton {

/// A built-in level's name in the current language; empty for anything but a built-in level.
std::string LocalizedLevelName(LevelName level);

}  // namespace brambleton
