#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/server_settings.h"

namespace brambleton::server {

class Database;

/// A relay as it last told the database about itself.
struct RelayRecord {
    std::string id;
    std::string regionId;
    std::string address;
    int port = 0;
    int64_t rooms = 0;
    int64_t peers = 0;
};

/// Where regions, relays and the lobbies that each relay holds are written down, so that any region service over
/// the same database can answer for them. Records that have not been renewed within the expiry count as gone.
class RelayDirectory {
public:
    RelayDirectory(Database& database, int64_t expirySeconds);

    void PublishRegion(const RegionSettings& region, const std::string& queryAddress);
    /// The live regions, by id.
    std::vector<RegionSettings> Regions();

    void PublishRelay(const RelayRecord& relay);
    /// The relay and the lobbies it held.
    void RemoveRelay(const std::string& relayId);
    /// Every relay reached at this address and port, and the lobbies that they held: a relay that starts there is
    /// the only one that can be, whatever died there before it under another id.
    void RemoveRelaysAt(const std::string& address, int port);
    /// The live relay of the region with the fewest peers, then the fewest rooms.
    std::optional<RelayRecord> LeastLoaded(const std::string& regionId);

    /// The lobby's code now leads to this relay, unless another relay that still lives holds it.
    void RegisterGame(const std::string& gameId, const std::string& relayId);
    /// Only if the lobby's code still leads to this relay.
    void RemoveGame(const std::string& gameId, const std::string& relayId);
    /// The live relay that holds the lobby.
    std::optional<RelayRecord> ServerForGame(const std::string& gameId);

private:
    int64_t OldestLive() const;

    Database& database;
    int64_t expiryMilliseconds;
};

}  // namespace brambleton::server
