#pragma once

#include "engine/system/pending.h"
#include "game/match/game_control.h"

namespace brambleton {

/// Runs a match in which the players compete for points.
class VersusControl : public GameControl {
public:
    bool IsRunClockTripped() const {
        Pending();
        return false;
    }
};

}  // namespace brambleton
