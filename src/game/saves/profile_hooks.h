#pragma once

#include "game/character/animals.h"
#include "game/core/level_name.h"

namespace brambleton {

class SaveFileData;

/// What the profile asks of the parts of the game above it. Each part fills in its own entries as the program starts;
/// an entry left empty does nothing.
struct ProfileHooks {
    // The platform's analytics of a player's progress. Play times are in seconds.
    void (*progressReset)(float totalPlaytime, bool hadCheated) = nullptr;
    void (*characterUnlocked)(Animals character, float totalPlaytime) = nullptr;
    void (*levelUnlocked)(LevelName level, float totalPlaytime) = nullptr;
    void (*outfitUnlocked)(Animals forCharacter, int outfit, int totalOutfits, float totalPlaytime) = nullptr;

    /// The main user's profile has loaded: the shared levels forget the codes of local snapshots that are gone.
    void (*mainUserLoaded)(SaveFileData& save) = nullptr;

    static ProfileHooks& Get();
};

}  // namespace brambleton
