#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

/// Finds the lobby player and the game player of a network number.
class NetworkPlayerTracker : public Component {
public:
    /// The object of each entry's game player; empty where this peer has none.
    std::vector<Ref<Object>> GetPlayerObjects() const {
        Pending();
        return {};
    }
};

}  // namespace brambleton
