#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/level_name.h"
#include "game/core/types/animals.h"

namespace brambleton {

struct LaunchOptions {
    /// The mouse acts as a finger, and the main player counts as using a touch screen.
    bool touch = false;

    /// The game camera can be steered from the keyboard.
    bool freeCamera = false;

    /// Where the boot ends, in place of the main menu.
    std::string scene;

    /// A level to go straight to, with one player for each of `animals`.
    std::optional<LevelName> level;
    std::vector<Animals> animals;
};

/// What the game was launched with; the defaults until it is.
const LaunchOptions& LaunchedWith();

/// For the launch, which starts the game with them.
void RememberLaunchOptions(LaunchOptions options);

}  // namespace brambleton
