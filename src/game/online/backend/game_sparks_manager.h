#pragma once

#include <memory>

#include "engine/system/pending.h"
#include "game/online/backend/game_sparks_query.h"

namespace brambleton {

/// The session with the back end.
class GameSparksManager {
public:
    /// Null while there is none.
    static GameSparksManager* Instance() {
        Pending();
        return nullptr;
    }
    bool MainUserIsAdmin() const {
        Pending();
        return false;
    }
    std::shared_ptr<GameSparksQuery> CreateQuery(bool /*debugOutput*/) {
        Pending();
        return std::make_shared<GameSparksQuery>();
    }

    /// Starts connecting, with the sign-in details that the boot holds.
    void ConnectNow() { Pending(); }
    bool IsConnecting() const {
        Pending();
        return false;
    }

    bool connected = false;
};

}  // namespace brambleton
