#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace brambleton::server {

/// Everything an operator may set on the command line; the defaults run one back end on this machine.
struct ServerSettings {
    static constexpr int DefaultPort = 47740;

    std::string host = "127.0.0.1";
    int port = DefaultPort;
    std::filesystem::path dataFolder;
    /// Empty for SQLite in the data folder; otherwise a PostgreSQL connection string.
    std::string database;
    /// With both, the server speaks only TLS.
    std::filesystem::path certificate;
    std::filesystem::path privateKey;
    /// How links to stored files begin; empty for the address that the server listens on.
    std::string publicUrl;
    /// The picture of the news on the game's title, a PNG or JPEG file; empty for no news.
    std::filesystem::path announcementPicture;
    /// The page that the news leads to.
    std::string announcementLink;

    int64_t maxRequestBytes = 64 * 1024;
    int64_t maxUploadBytes = 20 * 1024 * 1024;
    /// Requests a second that one signed-in user may make on average, and in a burst.
    double requestsPerSecond = 10;
    double requestBurst = 40;
    /// Sign-ins a second from one address.
    double signInsPerSecond = 2;
    /// A lobby whose owner has not sent a heartbeat for this long is gone.
    int64_t lobbyExpirySeconds = 35;
    /// A session that has made no request for this long must sign in again.
    int64_t sessionIdleSeconds = 24 * 60 * 60;
    /// No level lets a group from its start to its goal faster than this; a challenge time below it is refused.
    double shortestChallengeSeconds = 1;
    /// Requests served at once, each on a thread of its own with a database connection of its own; most of a
    /// request's time is spent waiting for the database, so there are more of them than cores.
    int threads = 32;
    /// How long a connection may wait for its next request; 0 closes it after each answer, so that no idle
    /// connection holds one of the threads.
    int keepAliveSeconds = 0;

    std::string LinkBase() const;
    bool UsesTls() const { return !certificate.empty(); }
};

/// The region that a region service answers for and that its relays serve. Its record is what the game lists.
struct RegionSettings {
    std::string id = "local";
    std::string name = "Local";
    std::string shortName = "LO";
    /// Terms of the game's text for the names; empty lets the game look up "Network/" and the name.
    std::string nameKey;
    std::string shortNameKey;
    /// The host name under which the game reaches this region's service; empty for the address it listens on.
    std::string queryAddress;
};

/// The region service: the game's questions about regions and relays, and the files of the region list.
struct RegionServiceSettings {
    static constexpr int DefaultPort = 47741;

    int port = DefaultPort;
    /// The dynamic configuration that the game reads.
    bool mobileCrossplayEnabled = false;
    /// A region or relay that has not said it is alive for this long is left out.
    int64_t expirySeconds = 15;
    /// For tests of region pings only: every answer waits this long.
    double delayMilliseconds = 0;
};

/// A relay: ENet datagrams over UDP and the side channel over TCP, both on one port.
struct RelaySettings {
    static constexpr int DefaultPort = 47742;

    int port = DefaultPort;
    /// The address under which players reach the relay; empty for the address it listens on.
    std::string publicAddress;
    /// How the relay is known in the database; empty for a new random one on each start.
    std::string id;
    /// The 32 characters of the side channel's key, read from `keyFile`, or made there when it is missing.
    std::filesystem::path keyFile;
    int maxRooms = 2000;
    /// How often the relay tells the database its load.
    double heartbeatSeconds = 5;
    /// For tests of bad networks only: every datagram that the relay sends waits `delayMilliseconds`, give or take
    /// up to `jitterMilliseconds`, and `lossPercent` of them are dropped.
    double delayMilliseconds = 0;
    double jitterMilliseconds = 0;
    double lossPercent = 0;
};

}  // namespace brambleton::server
