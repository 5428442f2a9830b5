#pragma once

#include "game/online/matchmaking/matchmaking_lobby.h"

namespace brambleton {

/// The record of a couch game, which nobody can find.
class LocalLobby : public MatchmakingLobby {
public:
    bool IsValid() const override { return false; }
    void SetPlayerCount(int) override {}
    void SetLobbyPort(int) override {}
    void SetLobbyIsCrossplay(bool) override {}
    void AddKickedPlayer(const std::string&) override {}
};

}  // namespace brambleton
