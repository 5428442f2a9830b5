#pragma once

#include "engine/net/net_component.h"
#include "engine/system/pending.h"
#include "game/match/game_phase.h"

namespace brambleton {

/// Runs a match through its phases.
class GameControl : public NetComponent {
public:
    using GamePhase = brambleton::GamePhase;

    GamePhase NextPhase() const {
        Pending();
        return GamePhase::NONE;
    }
};

}  // namespace brambleton
