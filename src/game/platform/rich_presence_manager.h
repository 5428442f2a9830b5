#pragma once

#include <string>

#include "game/core/levels/level_name.h"
#include "game/core/state/game_mode.h"

namespace brambleton {

class Player;

/// What the platform shows a player's friends of what they are doing.
class RichPresenceManager {
public:
    virtual ~RichPresenceManager() = default;

    static RichPresenceManager& Instance();

    /// Null stands for every player.
    virtual void SetDefaultPresenceString(Player* player) = 0;
    virtual void SetLastPresenceForPlayer(Player* player) = 0;
    virtual void SetLobbyPresenceString(GameMode mode, bool online) = 0;
    virtual void SetGamePresenceString(LevelName level, const std::string& levelCode, GameMode mode, bool online) = 0;
};

}  // namespace brambleton
