#pragma once

#include "engine/system/pending.h"

namespace brambleton {

class Player;

/// What the platform shows a player's friends of what they are doing.
class RichPresenceManager {
public:
    static RichPresenceManager& Instance() {
        static RichPresenceManager instance;
        return instance;
    }

    void SetDefaultPresenceString(Player*) { Pending(); }
};

}  // namespace brambleton
