#pragma once

#include <vector>

#include "engine/scene/routine.h"
#include "engine/system/pending.h"
#include "game/online/matchmaking/available_region.h"

namespace brambleton {

/// What the relay service has asked of the game.
struct DynamicConfig {
    bool mobileCrossplayEnabled = false;
};

struct RelayConstants {
    /// These two end when the relay service has answered, well or badly. The list is fetched only once.
    static Routine PopulateAvailableRegions() {
        Pending();
        co_return;
    }
    static Routine LoadDynamicConfigs() {
        Pending();
        co_return;
    }

    static inline DynamicConfig dynamicConfig;
    /// In the order the relay service lists them; filled once.
    static inline std::vector<AvailableRegion> availableRegions;
};

}  // namespace brambleton
