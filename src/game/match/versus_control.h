#pragma once

#include "engine/system/pending.h"
#include "game/match/game_control.h"

namespace brambleton {

class PartyBox;

/// Runs a match in which the players compete for points.
class VersusControl : public GameControl {
public:
    bool IsRunClockTripped() const {
        Pending();
        return false;
    }
    Ref<brambleton::PartyBox> PartyBox() const {
        Pending();
        return nullptr;
    }
    bool PartyBoxStillActive() const {
        Pending();
        return false;
    }
    void OnRunTimerLimitReached() { Pending(); }
};

}  // namespace brambleton
