#pragma once

#include "game/online/matchmaking/gamesparks_matchmaker.h"

namespace brambleton {

/// The back-end matchmaker of a console that marks each new lobby with its platform. This build never makes one.
class SwitchMatchmaker : public GamesparksMatchmaker {
public:
    void onLobbyCreated(bool success) override;
};

}  // namespace brambleton
