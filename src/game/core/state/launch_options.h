#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/levels/level_name.h"
#include "game/core/state/game_mode.h"
#include "game/core/types/animals.h"

namespace brambleton {

struct LaunchOptions {
    /// The mouse acts as a finger, and the main player counts as using a touch screen.
    bool touch = false;

    /// The game camera can be steered from the keyboard.
    bool freeCamera = false;

    /// Where the boot ends, in place of the main menu.
    std::string scene;

    /// A level to go straight to, with one player for each of `animals`; with none listed, the keyboard's player
    /// takes the first animal that is free.
    std::optional<LevelName> level;
    std::vector<Animals> animals;

    /// The mode of that level; unset, the first that `ModesForPlayers` allows.
    std::optional<GameMode> mode;
};

/// The modes that a level started from the command line can be played in by so many players: one plays alone, and
/// several share the keyboard on the couch. The first is the one taken when no mode is asked for.
std::vector<GameMode> ModesForPlayers(int players);

/// The mode that `options` start their level in.
GameMode QuickStartMode(const LaunchOptions& options);

/// What the game was launched with; the defaults until it is.
const LaunchOptions& LaunchedWith();

/// For the launch, which starts the game with them.
void RememberLaunchOptions(LaunchOptions options);

/// The level to go straight to, for the first caller after the launch; none for every later one, so that coming back
/// to the title does not start it again.
std::optional<LevelName> TakeLaunchLevel();

}  // namespace brambleton
