#pragma once

#include <string>

#include "engine/system/pending.h"

namespace brambleton {

/// Boots the game.
class ParsleyManager {
public:
    static std::string GetPlatformDisplayName() {
        Pending();
        return "Player";
    }
};

}  // namespace brambleton
