#pragma once

#include "game/core/events/game_event_manager.h"

/// Saved data, snapshots and cheats.
namespace brambleton {

/// A snapshot has been restored into the level.
struct QuicksaverLevelFinishedLoading {};

/// Comes before (true) and after (false) a picture of the level is taken.
struct PrepareBlankLevelForScreenShot {
    bool Hidden = false;
};

/// Statistics and unlocks have been cleared.
struct ResetDataEvent {};

struct CheatUnlockEvent {};
struct CheatUnlockHalfEvent {};
struct CheatKonamiEvent {};
struct CheatExtraRespawnsEvent {};

/// The cheat that counts a game on a random unlocked level.
struct CheatRandomGamePlayedEvent {};

/// The cheat that makes one unlock appear.
struct OneUnlockMaker {};

}  // namespace brambleton
