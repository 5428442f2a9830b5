#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

class NetworkPlayerTracker;

/// Hosts or joins a session.
class LobbyManager : public Component {
public:
    /// Null while there is no session.
    static LobbyManager* instance() {
        Pending();
        return nullptr;
    }
    bool IsHost() const {
        Pending();
        return true;
    }

    Ref<NetworkPlayerTracker> PlayerTracker;
};

}  // namespace brambleton
