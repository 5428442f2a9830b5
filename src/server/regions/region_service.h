#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "server/regions/relay_directory.h"
#include "server/server_settings.h"

namespace httplib {
class Server;
}

namespace brambleton::server {

/// The game's questions about regions and relays: a round trip, the caller's address, a free relay to host on and
/// the relay of a lobby, each a POST of a message in its binary or its JSON form. Also the region list and the
/// dynamic configuration, both as files laid out like a storage bucket and as the plain fallback documents.
class RegionService {
public:
    RegionService(RelayDirectory& directory, const RegionSettings& region, const RegionServiceSettings& settings);
    ~RegionService();

    void Install(httplib::Server& http);
    /// Writes the region into the database now, and again every few seconds until the service is gone, as `address`:
    /// the host name under which the game reaches this service.
    void Announce(const std::string& address);

private:
    RelayDirectory& directory;
    const RegionSettings& region;
    const RegionServiceSettings& settings;
    std::thread announcer;
    std::mutex stopping;
    std::condition_variable stopWanted;
    bool stopped = false;
};

}  // namespace brambleton::server
