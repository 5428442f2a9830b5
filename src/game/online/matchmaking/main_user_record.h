#pragma once

#include <optional>
#include <vector>

#include "game/core/util/installed.h"
#include "game/online/matchmaking/skill/trueskill.h"

namespace brambleton {

/// What matchmaking reads of the main user's profile, which its keeper above installs as the program starts.
class MainUserRecord : public Installed<MainUserRecord> {
public:
    /// Per level and per animal, in their table order.
    virtual std::vector<bool> LevelsUnlocked() = 0;
    virtual std::vector<bool> CharactersUnlocked() = 0;
    /// None before the main user has a profile.
    virtual std::optional<Rating> Skill() = 0;

protected:
    ~MainUserRecord() = default;
};

}  // namespace brambleton
