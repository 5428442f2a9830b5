#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/system/pending.h"
#include "game/online/backend/game_sparks_query.h"

namespace brambleton {

class LobbyPlayer;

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
    /// A player has come to the title: the session may be needed soon.
    void WakeUp() { Pending(); }
    bool IsConnecting() const {
        Pending();
        return false;
    }
    bool Available() const {
        Pending();
        return false;
    }
    /// Asks again for the main user's id; `done` hears whether it came.
    void RetryReadingMainUserGSID(std::function<void(bool)> done) {
        Pending();
        done(false);
    }
    /// Gives the lobby player its id; `done` hears whether one was found.
    void FindAndSetPlayerGSID(LobbyPlayer& /*player*/, std::function<void(bool)> done) {
        Pending();
        done(false);
    }

    bool connected = false;
    std::string mainUserGSID;  ///< Empty until the back end has told it.
};

}  // namespace brambleton
