#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/relay/relay_rooms.h"
#include "server/relay/session_directory.h"
#include "server/relay/side_channel.h"
#include "server/server_settings.h"

namespace brambleton::server {

class RelayDirectory;

/// One relay: the game's datagrams over UDP and the side channel over TCP, on the same port, served by one thread.
/// A second thread tells the database the relay's load and the lobbies that it holds, so that a slow database never
/// holds up a datagram.
class RelayServer {
public:
    /// `directory` may be null, for a relay that nobody finds through a region service.
    RelayServer(const RelaySettings& settings, const RegionSettings& region, const std::string& host, std::string key,
                RelayDirectory* directory);
    ~RelayServer();

    /// Throws when the port cannot be had.
    void Start();
    void Stop();

    const std::string& Id() const { return id; }
    int Port() const { return port; }

private:
    struct Connection;

    void Serve();
    void ReceiveDatagrams(double now);
    void AcceptConnections(double now);
    void ServeConnection(Connection& connection, short events, double now);
    void Housekeep(double now);
    void Send(std::vector<Outgoing>& out, double now);
    void SendDue(double now);
    void Publish();
    void PublishLoad();

    const RelaySettings& settings;
    const RegionSettings& region;
    std::string host;
    std::string id;
    std::string publicAddress;
    RelayDirectory* directory;
    int port = 0;
    int udp = -1;
    int tcp = -1;
    int wake[2] = {-1, -1};

    RelayRooms rooms;
    SessionDirectory sessions;
    SideChannel sideChannel;
    std::vector<std::unique_ptr<Connection>> connections;
    std::multimap<double, Outgoing> delayed;  ///< By when to send; only while a test asks for a bad network.
    std::mt19937 random;
    int64_t impairedSent = 0;  ///< Datagrams given to the test's bad network, and those that it lost.
    int64_t impairedLost = 0;
    double lastExpiry = 0;

    std::atomic<bool> stopping = false;
    std::thread server;
    std::thread publisher;
    std::mutex publishing;
    std::condition_variable publishWanted;
    std::vector<RelayRooms::Change> changes;
    int64_t publishedRooms = 0;
    int64_t publishedPeers = 0;
};

}  // namespace brambleton::server
