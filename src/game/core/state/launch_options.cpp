/*
 * Holds the launch options for the whole run and hands out their level once. RememberLaunchOptions
 * replaces them and makes the level available again.
 */
#include "game/core/state/launch_options.h"

#include <algorithm>
#include <utility>

namespace brambleton {
namespace {

LaunchOptions launchedWith;
bool levelTaken = false;

}  // namespace

const LaunchOptions& LaunchedWith() {
    return launchedWith;
}

std::vector<GameMode> ModesForPlayers(int players) {
    if (players <= 1) return {GameMode::FREEPLAY, GameMode::CHALLENGE};
    return {GameMode::CREATIVE, GameMode::PARTY};
}

GameMode QuickStartMode(const LaunchOptions& options) {
    const std::vector<GameMode> allowed = ModesForPlayers(static_cast<int>(options.animals.size()));
    // A mode that does not suit the player count is dropped: FREEPLAY with two animals becomes
    // CREATIVE. An empty animal list counts as one player.
    return options.mode && std::ranges::count(allowed, *options.mode) ? *options.mode : allowed.front();
}

void RememberLaunchOptions(LaunchOptions options) {
    launchedWith = std::move(options);
    levelTaken = false;
}

std::optional<LevelName> TakeLaunchLevel() {
    // The exchange marks the level as taken even when none was set.
    if (std::exchange(levelTaken, true)) return std::nullopt;
    return launchedWith.level;
}

}  // namespace brambleton
