#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/routines/routine.h"
#include "game/online/matchmaking/dynamic_config.h"

namespace brambleton {

struct AvailableRegion;

/// The relay regions and the relay service's configuration, for the whole run, and the constants of the relay.
struct RelayConstants {
    /// Where the settings send a session when a lobby is left.
    static constexpr int CLIENT_PORT = 17778;
    /// The largest message of the side channel, in bytes.
    static constexpr int MAX_MESSAGE_SIZE = 8192;
    static constexpr int TRANSPORT_ID = 1;
    static constexpr bool IS_TESTING_LOCALLY = false;
    static constexpr int TEST_RELAY_REGION_ID = -1;

    /// Fills the region list unless it holds a region. A failure of the fetch comes out of the routine, and leaves
    /// the list empty for the next call.
    static Routine PopulateAvailableRegions();
    /// Loads the configuration unless it is loaded. A failure comes out of the routine and leaves it absent.
    static Routine LoadDynamicConfigs();

    /// Null for an id that no region has. The comparison is exact.
    static std::shared_ptr<AvailableRegion> FindRegionById(const std::string& regionId);

    /// Tries the first region's host, and moves every region to the fallback domain if it does not answer. Nothing
    /// in the game runs it.
    static Routine TestForDNSAvailability(std::vector<std::shared_ptr<AvailableRegion>> regions);

    static const std::vector<std::shared_ptr<AvailableRegion>>& AVAILABLE_REGIONS() { return availableRegions; }
    static const std::optional<DynamicConfig>& DYNAMIC_CONFIG() { return dynamicConfig; }
    /// The relay server of the current session; empty and 0 while none is known.
    static std::string SERVER_ADDRESS();
    static int SERVER_PORT();
    /// The side channel's key: 32 characters, shared with the relays. The setting "relaySideChannelKey" holds it;
    /// without it, the first line of the file that "relaySideChannelKeyFile" names, by default the key of our server
    /// on this machine (`LocalServerKeyFile`). Empty when there is none.
    static std::string CRYPTO_KEY();
    /// Where our server started on this machine without a data folder of its own, as `./play --server` starts it,
    /// keeps its side channel's key.
    static std::filesystem::path LocalServerKeyFile();

    /// Filled once and kept; in the order of the fetched list.
    static inline std::vector<std::shared_ptr<AvailableRegion>> availableRegions;
    static inline std::optional<DynamicConfig> dynamicConfig;
};

}  // namespace brambleton
