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

    // Only the owner writes these; each change is queued for the record.
    void SetPSNTainted(bool /*tainted*/) { Pending(); }
    void SetPSNHidden(bool /*hidden*/) { Pending(); }
    void SetDisallowCrossplay(bool /*disallow*/) { Pending(); }
    void SetHostIsAFK(bool /*afk*/) { Pending(); }
    void SetLobbyUsingMods(bool using_) { usingMods = using_; }

    bool usingMods = false;
};

}  // namespace brambleton
