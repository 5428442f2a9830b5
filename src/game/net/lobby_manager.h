#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

class GameControl;
class LevelSelectController;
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

    /// Empty outside the treehouse, and outside a level.
    Ref<LevelSelectController> CurrentLevelSelectController;
    Ref<GameControl> CurrentGameController;
};

}  // namespace brambleton
