#pragma once

#include "game/core/levels/level_name.h"
#include "game/core/types/animals.h"
#include "game/core/util/installed.h"

namespace brambleton {

class SaveFileData;

/// What the profile tells the parts of the game above it. The platform installs it as the program starts; until then
/// nobody hears.
class ProfileHooks : public Installed<ProfileHooks> {
public:
    // The platform's analytics of a player's progress. Play times are in seconds.
    virtual void ProgressReset(float totalPlaytime, bool hadCheated) = 0;
    virtual void CharacterUnlocked(Animals character, float totalPlaytime) = 0;
    virtual void LevelUnlocked(LevelName level, float totalPlaytime) = 0;
    virtual void OutfitUnlocked(Animals forCharacter, int outfit, int totalOutfits, float totalPlaytime) = 0;

    /// The main user's profile has loaded: the shared levels forget the codes of local snapshots that are gone.
    virtual void MainUserLoaded(SaveFileData& save) = 0;

protected:
    ~ProfileHooks() = default;
};

}  // namespace brambleton
