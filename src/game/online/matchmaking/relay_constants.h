#pragma once

#include <memory>
#include <string>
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
    /// Where the settings send a session when a lobby is left.
    static constexpr int CLIENT_PORT = 17778;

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
    /// Null for an id that no region has. The comparison is exact.
    static std::shared_ptr<AvailableRegion> FindRegionById(const std::string& regionId) {
        Pending();
        for (const std::shared_ptr<AvailableRegion>& region : availableRegions) {
            if (region->id == regionId) return region;
        }
        return nullptr;
    }

    /// In the order the relay service lists them; filled once.
    static inline std::vector<std::shared_ptr<AvailableRegion>> availableRegions;
};

}  // namespace brambleton
