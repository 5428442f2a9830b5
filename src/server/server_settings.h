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
    int threads = 8;
    /// How long a connection may wait for its next request; 0 closes it after each answer, so that no idle
    /// connection holds one of the threads.
    int keepAliveSeconds = 0;

    std::string LinkBase() const;
    bool UsesTls() const { return !certificate.empty(); }
};

}  // namespace brambleton::server
