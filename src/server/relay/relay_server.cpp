/*
 * Runs the relay's sockets and threads around RelayRooms. The server thread loops in Serve: it
 * polls, feeds datagrams to the rooms, moves side-channel connections along, sends what is due and
 * then does the housekeeping. Rooms, sessions, connections and delayed datagrams are touched by
 * that thread alone while it runs, so they need no lock. Housekeep hands room changes and load
 * figures to the publisher thread under the publishing mutex, and that thread does the database
 * calls. Start comes before Stop, and since stopping is never cleared, a stopped server does not
 * serve again.
 */
#include "server/relay/relay_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spdlog/spdlog.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "engine/net/transport/relay_protocol.h"
#include "game/online/relay/side_channel_codec.h"
#include "server/regions/relay_directory.h"

namespace brambleton::server {
namespace {

/// A side-channel exchange is one request and one answer; a connection that takes longer is dropped.
constexpr double ConnectionSeconds = 10;
constexpr size_t MaxConnections = 256;
/// A lobby that the side channel heard of but that never opened a room here is forgotten after this.
constexpr double UnhostedLobbySeconds = 600;
constexpr double ExpiryIntervalSeconds = 0.25;

// A steady clock, so a change of the system's time neither expires peers early nor keeps them too
// long.
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

sockaddr_in Address(const std::string& host, int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    // Takes dotted IPv4 text only: inet_pton does not resolve names, so "localhost" ends in the
    // exception.
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
        throw std::runtime_error("The relay needs an IPv4 address to listen on, not " + host);
    }
    return address;
}

// The socket structures hold network byte order and Endpoint holds host order; this and AddressOf
// are the pair that converts, and they must stay each other's inverse.
Endpoint EndpointOf(const sockaddr_in& address) {
    return {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
}

sockaddr_in AddressOf(const Endpoint& endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(endpoint.port);
    address.sin_addr.s_addr = htonl(endpoint.address);
    return address;
}

int BoundSocket(int type, const sockaddr_in& address) {
    const int handle = socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (handle < 0) throw std::runtime_error("The relay could not open a socket");
    const int yes = 1;
    // Lets a restarted relay bind its TCP port while connections of the earlier run still linger
    // in TIME_WAIT.
    if (type == SOCK_STREAM) setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // The handle is a plain int that nothing owns yet, so it has to be closed before the
        // throw.
        close(handle);
        throw std::runtime_error("The relay could not have its port");
    }
    return handle;
}

std::string RandomId() {
    std::random_device device;
    return fmt::format("relay-{:08x}{:08x}", device(), device());
}

}  // namespace

/// One side-channel connection: what it has sent so far, and what is left of the answer to send.
struct RelayServer::Connection {
    int handle = -1;
    double opened = 0;
    SideChannelFrameReader reader;
    std::vector<uint8_t> answer;
    size_t sent = 0;
    bool done = false;

    // Erasing a connection from the list is what closes its socket, so no other code may close
    // this handle.
    ~Connection() {
        if (handle >= 0) close(handle);
    }
};

// The settings and the region are kept as references and must outlive the server. The side channel
// holds on to sessions, which is declared before it and so is built first.
RelayServer::RelayServer(const RelaySettings& settings, const RegionSettings& region, const std::string& host,
                         std::string key, RelayDirectory* directory)
    : settings(settings),
      region(region),
      host(host),
      id(settings.id.empty() ? RandomId() : settings.id),
      publicAddress(settings.publicAddress.empty() ? host : settings.publicAddress),
      directory(directory),
      rooms(static_cast<size_t>(settings.maxRooms)),
      sessions(static_cast<size_t>(settings.maxRooms) * 2),
      sideChannel(std::move(key), sessions),
      random(std::random_device()()) {}

RelayServer::~RelayServer() {
    Stop();
}

// Handles are stored in members as soon as they exist, so if a later step throws, Stop can still
// close them when the server is destroyed. The threads start last, once what they use is ready.
void RelayServer::Start() {
    const sockaddr_in address = Address(host, settings.port);
    udp = BoundSocket(SOCK_DGRAM, address);
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    // With port 0 in the settings the system picks one, so the real number is read back here, for
    // the TCP socket and for the directory.
    getsockname(udp, reinterpret_cast<sockaddr*>(&bound), &length);
    port = ntohs(bound.sin_port);
    // The side channel takes the same port as the datagrams, whichever the system gave them.
    tcp = BoundSocket(SOCK_STREAM, Address(host, port));
    if (listen(tcp, 64) != 0) throw std::runtime_error("The relay could not listen for its side channel");
    const int size = 4 << 20;
    setsockopt(udp, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    setsockopt(udp, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    if (pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("The relay could not make its wake-up");

    if (directory) {
        // A relay that starts holds no rooms, whatever a run before it under the same id, or on the same port,
        // left behind; a lobby that was here is the next host's to open again.
        directory->RemoveRelay(id);
        directory->RemoveRelaysAt(publicAddress, port);
        // Runs on the caller's thread before the publisher exists, so the relay's record is sent
        // before any of its lobbies is registered, and an exception reaches whoever called Start.
        PublishLoad();
        publisher = std::thread([this] { Publish(); });
    }
    server = std::thread([this] { Serve(); });
    spdlog::info("Relay {} of region {} at {}:{} (UDP and TCP), reached as {}", id, region.id, host, port,
                 publicAddress);
}

void RelayServer::Stop() {
    // Only the first call does the work, so an explicit Stop followed by the destructor is
    // harmless.
    if (stopping.exchange(true)) return;
    // One byte in the pipe makes poll return at once, instead of after its timeout of up to 250
    // ms.
    if (wake[1] >= 0) (void)!write(wake[1], "x", 1);
    if (server.joinable()) server.join();
    if (impairedSent > 0) {
        spdlog::info("Relay {} lost {} of the {} datagrams that it was to pass on", id, impairedLost, impairedSent);
    }
    {
        // Under the lock, so that the publisher cannot miss it between looking and waiting.
        std::lock_guard lock(publishing);
    }
    publishWanted.notify_all();
    if (publisher.joinable()) publisher.join();
    // Comes after the publisher has been joined, or a last heartbeat could put the record back. A
    // port of 0 means that Start never got as far as binding, so there is nothing to remove.
    if (directory && port) {
        try {
            directory->RemoveRelay(id);
        } catch (const std::exception& failure) {
            spdlog::error("Relay {} could not take itself out of the database: {}", id, failure.what());
        }
    }
    connections.clear();
    for (int* handle : {&udp, &tcp, &wake[0], &wake[1]}) {
        if (*handle >= 0) close(*handle);
        *handle = -1;
    }
}

void RelayServer::Serve() {
    std::vector<pollfd> watched;
    while (!stopping) {
        // The first three entries are fixed, so connection n sits at n + 3. The list is rebuilt
        // each turn because connections come and go, and because each waits either to read its
        // request or to write its answer.
        watched.assign({{udp, POLLIN, 0}, {tcp, POLLIN, 0}, {wake[0], POLLIN, 0}});
        for (const auto& connection : connections) {
            watched.push_back(
                {connection->handle, static_cast<short>(connection->answer.empty() ? POLLIN : POLLOUT), 0});
        }
        int timeout = static_cast<int>(ExpiryIntervalSeconds * 1000);
        if (!delayed.empty()) {
            const double wait = (delayed.begin()->first - Now()) * 1000;
            // Adding 1 rounds up, so the loop does not spin through zero waits just before a
            // datagram is due: 12.4 ms becomes 13. One that is 5 ms overdue gives -4, which is
            // clamped to 0.
            timeout = std::clamp(static_cast<int>(wait) + 1, 0, timeout);
        }
        if (poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR) {
            // A relay that cannot wait for its sockets serves nobody; ending the process lets its row in the
            // database age out, so that no player is sent here.
            spdlog::critical("Relay {} stopped: poll failed ({})", id, errno);
            std::_Exit(1);
        }
        const double now = Now();
        try {
            if (watched[0].revents & POLLIN) ReceiveDatagrams(now);
            if (watched[1].revents & POLLIN) AcceptConnections(now);
            // Connections accepted just above are at the end of the list and not in watched, so
            // the indexes still match; they are first polled next turn. Erasing has to wait until
            // after this loop for the same reason.
            for (size_t i = 3; i < watched.size(); ++i) {
                if (watched[i].revents) ServeConnection(*connections[i - 3], watched[i].revents, now);
            }
            // The limit counts from when the connection was accepted, not from its last byte, so a
            // slow trickle does not extend it.
            std::erase_if(connections, [&](const auto& c) { return c->done || now - c->opened > ConnectionSeconds; });
            SendDue(now);
            Housekeep(now);
        } catch (const std::exception& failure) {
            // One bad turn must not end every room of the relay.
            spdlog::error("Relay {}: {}", id, failure.what());
        }
    }
}

void RelayServer::ReceiveDatagrams(double now) {
    // One byte more than the limit, since recvfrom cuts a datagram to the buffer: an oversized one
    // then still shows as too long, rather than as one of exactly the allowed length.
    std::vector<uint8_t> buffer(RelayProtocol::MaxDatagramBytes + 1);
    std::vector<Outgoing> out;
    // A bounded batch, so that a flood cannot starve the side channel or the expiry of silent peers.
    for (int batch = 0; batch < 256; ++batch) {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t received =
            recvfrom(udp, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
        // The socket does not block, so this is the usual end, when nothing is left to read. After
        // a full batch the rest stays in the socket, and the next poll returns at once for it.
        if (received < 0) break;
        rooms.Receive(EndpointOf(from), std::span(buffer.data(), static_cast<size_t>(received)), now, out);
    }
    Send(out, now);
}

void RelayServer::Send(std::vector<Outgoing>& out, double now) {
    const bool impaired = settings.delayMilliseconds > 0 || settings.jitterMilliseconds > 0 || settings.lossPercent > 0;
    for (Outgoing& datagram : out) {
        if (impaired) {
            ++impairedSent;
            // The draw lies between 0 and 100, so a loss of 5 drops about one datagram in twenty.
            if (std::uniform_real_distribution<double>(0, 100)(random) < settings.lossPercent) {
                ++impairedLost;
                continue;
            }
            const double jitter = std::uniform_real_distribution<double>(-settings.jitterMilliseconds,
                                                                         settings.jitterMilliseconds)(random);
            // A delay of 50 with a jitter of 20 gives 30 to 70 ms; with a delay of 10 the sum can
            // fall below zero and is held at 0. Because each datagram draws its own jitter, later
            // ones can overtake earlier ones.
            const double delay = std::max(0.0, settings.delayMilliseconds + jitter) / 1000;
            delayed.emplace(now + delay, std::move(datagram));
            continue;
        }
        const sockaddr_in to = AddressOf(datagram.to);
        sendto(udp, datagram.bytes.data(), datagram.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    out.clear();
}

void RelayServer::SendDue(double now) {
    // The multimap is sorted by due time, so the first entry that is not yet due ends the loop.
    while (!delayed.empty() && delayed.begin()->first <= now) {
        const Outgoing& datagram = delayed.begin()->second;
        const sockaddr_in to = AddressOf(datagram.to);
        sendto(udp, datagram.bytes.data(), datagram.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        delayed.erase(delayed.begin());
    }
}

void RelayServer::AcceptConnections(double now) {
    for (;;) {
        const int handle = accept4(tcp, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (handle < 0) return;
        // A connection over the limit is still accepted and then closed; left in the queue, it
        // would make every poll return at once.
        if (connections.size() >= MaxConnections) {
            close(handle);
            continue;
        }
        auto connection = std::make_unique<Connection>();
        connection->handle = handle;
        connection->opened = now;
        connections.push_back(std::move(connection));
    }
}

// A connection has two phases, told apart by whether answer is empty: first it collects the
// request, then it sends the answer. Setting done leaves the closing to Serve.
void RelayServer::ServeConnection(Connection& connection, short events, double now) {
    if (events & (POLLERR | POLLNVAL)) {
        connection.done = true;
        return;
    }
    if (!connection.answer.empty()) {
        const ssize_t written = send(connection.handle, connection.answer.data() + connection.sent,
                                     connection.answer.size() - connection.sent, MSG_NOSIGNAL);
        // A send may take only part of the answer, so sent marks where the next turn goes on.
        if (written > 0) connection.sent += static_cast<size_t>(written);
        if (written <= 0 && errno != EAGAIN) connection.done = true;
        if (connection.sent == connection.answer.size()) connection.done = true;
        return;
    }
    uint8_t buffer[4096];
    const ssize_t received = recv(connection.handle, buffer, sizeof buffer, 0);
    if (received <= 0) {
        if (received == 0 || errno != EAGAIN) connection.done = true;
        return;
    }
    connection.reader.Feed(std::span(buffer, static_cast<size_t>(received)));
    // Gives nothing until a whole frame has come in, however many reads that takes; the reader
    // keeps the bytes in between.
    std::optional<std::vector<uint8_t>> payload = connection.reader.Next();
    if (connection.reader.Refused()) {
        spdlog::warn("Side channel: a frame over {} bytes, refused", SideChannelFrames::MaxMessageBytes);
        connection.done = true;
        return;
    }
    if (!payload) return;
    std::optional<std::string> answer = sideChannel.Answer(*payload, now);
    if (!answer) {
        connection.done = true;
        return;
    }
    // From the next turn on, a filled answer makes Serve watch this connection for writing.
    connection.answer = SideChannelFrames::Encode(*answer);
}

void RelayServer::Housekeep(double now) {
    // Serve comes by here after every burst of traffic, so the walk over all rooms is held to once
    // per interval. Changes are collected on every turn, and after the expiry, so that rooms
    // closed by it are included.
    if (now - lastExpiry >= ExpiryIntervalSeconds) {
        lastExpiry = now;
        std::vector<Outgoing> out;
        rooms.Expire(now, out);
        Send(out, now);
        sessions.Expire(now, UnhostedLobbySeconds, [this](const std::string& code) { return rooms.HasRoom(code); });
    }
    std::vector<RelayRooms::Change> changed = rooms.TakeChanges();
    for (const RelayRooms::Change& change : changed) {
        spdlog::info("Relay {}: room {} {}", id, change.code, change.opened ? "opened" : "closed");
        if (!change.opened) sessions.Forget(change.code);
    }
    if (!directory) return;
    std::lock_guard lock(publishing);
    publishedRooms = static_cast<int64_t>(rooms.Rooms());
    publishedPeers = static_cast<int64_t>(rooms.Peers());
    changes.insert(changes.end(), changed.begin(), changed.end());
    // A new load waits for the next heartbeat; a lobby must be findable at once.
    if (!changed.empty()) publishWanted.notify_all();
}

void RelayServer::PublishLoad() {
    RelayRecord record;
    record.id = id;
    record.regionId = region.id;
    record.address = publicAddress;
    record.port = port;
    {
        // The lock covers just the copying. Held across the database call, it would make
        // Housekeep, and with it the datagrams, wait for the database.
        std::lock_guard lock(publishing);
        record.rooms = publishedRooms;
        record.peers = publishedPeers;
    }
    directory->PublishRelay(record);
}

void RelayServer::Publish() {
    const auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(settings.heartbeatSeconds));
    auto nextHeartbeat = std::chrono::steady_clock::now() + interval;
    while (!stopping) {
        std::vector<RelayRooms::Change> work;
        {
            std::unique_lock lock(publishing);
            // Wakes for a stop, for a room change or when the heartbeat is due; the predicate also
            // covers a change that was queued before the wait began.
            publishWanted.wait_until(lock, nextHeartbeat, [this] { return stopping || !changes.empty(); });
            work = std::exchange(changes, {});
        }
        if (stopping) return;
        try {
            for (const RelayRooms::Change& change : work) {
                if (change.opened) {
                    directory->RegisterGame(change.code, id);
                } else {
                    directory->RemoveGame(change.code, id);
                }
            }
            if (!work.empty() || std::chrono::steady_clock::now() >= nextHeartbeat) {
                PublishLoad();
                nextHeartbeat = std::chrono::steady_clock::now() + interval;
            }
        } catch (const std::exception& failure) {
            // The database may come back; the next heartbeat says it all again.
            spdlog::error("Relay {} could not reach the database: {}", id, failure.what());
            std::lock_guard lock(publishing);
            // The whole batch goes back in front of what has arrived since, so an opening and a
            // later closing of the same code keep their order. Entries that had already gone
            // through are sent again.
            changes.insert(changes.begin(), work.begin(), work.end());
            nextHeartbeat = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        }
    }
}

}  // namespace brambleton::server
