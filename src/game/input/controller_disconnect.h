#pragma once

#include "engine/system/pending.h"

namespace brambleton {

/// Asks a player whose controller is gone to plug it in again.
class ControllerDisconnect {
public:
    static void SetPromptForPlayer(int /*playerNumber*/, bool /*shown*/) { Pending(); }
    static void ClearAllPrompts() { Pending(); }
};

}  // namespace brambleton
