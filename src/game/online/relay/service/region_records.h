#pragma once

#include <memory>
#include <vector>

#include "game/online/matchmaking/dynamic_config.h"

namespace brambleton {

struct AvailableRegion;

/// The regions host's answer: the whole list.
struct AvailableRegionList {
    std::vector<std::shared_ptr<AvailableRegion>> regions;
};

struct AvailableRegionsResponse {
    std::vector<std::shared_ptr<AvailableRegion>> availableRegions;
};

struct DynamicConfigResponse {
    DynamicConfig dynamicConfig;
};

}  // namespace brambleton
