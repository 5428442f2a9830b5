#pragma once

#include <functional>

#include "engine/system/pending.h"
#include "game/online/matchmaking/matchmaking_lobby.h"

namespace brambleton {

/// A lobby whose record is kept by the back end.
class GamesparksMatchmakingLobby : public MatchmakingLobby {
public:
    /// Reads the record anew.
    void GetLobbyData(const std::function<void(bool success)>& callback) {
        Pending();
        callback(false);
    }
};

}  // namespace brambleton
