// Plays rooms of a host and three clients against a relay of ours on this machine, at a steady rate of datagrams
// each way, and reports what forwarding them cost the relay: its CPU time for each datagram it forwarded, and its
// memory with the rooms open.
//
//   brambleton-relay-load [--rooms N] [--seconds S] [--host-rate HZ] [--client-rate HZ] [--host-bytes B]
//                         [--client-bytes B]

#include <CLI/CLI.hpp>
#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/net/transport/loopback.h"
#include "engine/net/transport/relay_protocol.h"

extern char** environ;

namespace {

namespace Protocol = brambleton::RelayProtocol;
using Clock = std::chrono::steady_clock;
using brambleton::AsSocketAddress;
using brambleton::Loopback;

/// The port that the relay says it bound, once it has said so; 0 if it said nothing in time, and -1 if it stopped
/// first, when it has been waited for. The relay takes whatever port the system gives it, so that no other process
/// can answer on it in its stead.
int BoundPort(pid_t relay, const std::string& log) {
    static const std::regex Bound(R"(Relay .* at [^ ]+:([0-9]+) \(UDP and TCP\))");
    constexpr auto Patience = std::chrono::seconds(30);
    for (const auto end = Clock::now() + Patience; Clock::now() < end;) {
        std::ifstream file(log);
        std::smatch found;
        for (std::string line; std::getline(file, line);) {
            if (std::regex_search(line, found, Bound)) return std::stoi(found[1]);
        }
        if (waitpid(relay, nullptr, WNOHANG) != 0) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

/// A simulated peer: its socket, its room and its number there.
struct Peer {
    int handle = -1;
    size_t room = 0;
    bool host = false;
    uint16_t number = 0;
    int64_t received = 0;
};

/// What /proc says of a process: CPU seconds so far, and resident and peak memory in KiB.
struct Usage {
    double cpuSeconds = 0;
    long residentKiB = 0;
    long peakKiB = 0;
};

Usage UsageOf(pid_t process) {
    Usage usage;
    std::ifstream stat(fmt::format("/proc/{}/stat", process));
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command's name, which is in parentheses and may hold blanks.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long long user = 0, system = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14) user = std::stoll(field);
        if (index == 15) {
            system = std::stoll(field);
            break;
        }
    }
    usage.cpuSeconds = static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) usage.residentKiB = std::stol(line.substr(6));
        if (line.starts_with("VmHWM:")) usage.peakKiB = std::stol(line.substr(6));
    }
    return usage;
}

class Load {
public:
    Load(int relayPort, int rooms) : relay(Loopback(relayPort)), epoll(epoll_create1(0)) {
        for (int room = 0; room < rooms; ++room) {
            for (int member = 0; member < 4; ++member) {
                Peer& peer = peers.emplace_back();
                peer.handle = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
                sockaddr_in address = Loopback(0);
                bind(peer.handle, AsSocketAddress(address), sizeof address);
                const int size = 1 << 20;
                setsockopt(peer.handle, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
                peer.room = static_cast<size_t>(room);
                peer.host = member == 0;
            }
        }
        for (size_t i = 0; i < peers.size(); ++i) {
            epoll_event event{EPOLLIN, {.u64 = i}};
            epoll_ctl(epoll, EPOLL_CTL_ADD, peers[i].handle, &event);
        }
    }

    static std::string Code(size_t room) { return fmt::format("LOAD{:04}", room); }

    /// Opens every room and fills it; false if the relay does not answer.
    bool Meet() {
        for (int attempt = 0; attempt < 50; ++attempt) {
            bool everyone = true;
            for (Peer& peer : peers) {
                if (peer.host && peer.number == 0 && !hostsReady.contains(peer.room)) {
                    Send(peer, Protocol::WithCode(Protocol::Kind::Host, Code(peer.room)));
                    everyone = false;
                } else if (!peer.host && peer.number == 0 && hostsReady.contains(peer.room)) {
                    Send(peer, Protocol::WithCode(Protocol::Kind::Join, Code(peer.room)));
                    everyone = false;
                } else if (!peer.host && peer.number == 0) {
                    everyone = false;
                }
            }
            if (everyone) return true;
            Drain(std::chrono::milliseconds(100));
        }
        return false;
    }

    /// Sends `hostRate` datagrams a second from each host to each of its clients, and `clientRate` from each client
    /// to its host.
    void Play(double seconds, double hostRate, double clientRate, size_t hostBytes, size_t clientBytes) {
        std::vector<uint8_t> toClient(hostBytes, 'h');
        std::vector<uint8_t> toHost(clientBytes, 'c');
        const std::vector<uint8_t> up = Protocol::WithClient(Protocol::Kind::Data, Protocol::HostNumber, toHost);
        const auto start = Clock::now();
        // A tick at the faster of the two rates; the slower side sends on the ticks where its share comes due.
        const double tickRate = std::max(hostRate, clientRate);
        const auto period = std::chrono::duration<double>(1.0 / tickRate);
        double hostDue = 0, clientDue = 0;
        int64_t ticks = 0;
        while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
            hostDue += hostRate / tickRate;
            clientDue += clientRate / tickRate;
            const bool hostsSend = hostDue >= 1, clientsSend = clientDue >= 1;
            if (hostsSend) hostDue -= 1;
            if (clientsSend) clientDue -= 1;
            for (size_t i = 0; i < peers.size(); i += 4) {
                for (size_t c = 1; c < 4; ++c) {
                    if (hostsSend)
                        Send(peers[i], Protocol::WithClient(Protocol::Kind::Data, peers[i + c].number, toClient));
                    if (clientsSend) Send(peers[i + c], up);
                }
            }
            // The ticks keep to the rate however long a tick's work takes.
            ++ticks;
            const auto next = start + std::chrono::duration_cast<Clock::duration>(period * static_cast<double>(ticks));
            do {
                Drain(std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()));
            } while (Clock::now() < next);
        }
        Drain(std::chrono::milliseconds(200));
    }

    int64_t Sent() const { return sent; }
    int64_t Delivered() const { return delivered; }

private:
    void Send(const Peer& peer, const std::vector<uint8_t>& bytes) {
        sendto(peer.handle, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&relay), sizeof relay);
        ++sent;
    }

    void Drain(std::chrono::milliseconds wait) {
        epoll_event events[256];
        const int count = epoll_wait(epoll, events, 256, static_cast<int>(std::max<int64_t>(0, wait.count())));
        uint8_t buffer[2048];
        for (int e = 0; e < count; ++e) {
            Peer& peer = peers[events[e].data.u64];
            for (;;) {
                const ssize_t length = recv(peer.handle, buffer, sizeof buffer, 0);
                if (length <= 0) break;
                const auto kind = static_cast<Protocol::Kind>(buffer[0]);
                if (kind == Protocol::Kind::Delivered) {
                    ++delivered;
                } else if (kind == Protocol::Kind::Hosting) {
                    hostsReady.insert(peer.room);
                } else if (kind == Protocol::Kind::Joined && length == 3) {
                    peer.number = static_cast<uint16_t>((buffer[1] << 8) | buffer[2]);
                }
            }
        }
    }

    sockaddr_in relay;
    int epoll;
    std::vector<Peer> peers;
    std::set<size_t> hostsReady;
    int64_t sent = 0;
    int64_t delivered = 0;
};

}  // namespace

int main(int argc, char** argv) {
    int rooms = 1;
    double seconds = 10;
    // What the host of a four-player match sends to each client, and each client to the host, a second of play
    // (docs/performance.md).
    double hostRate = 85;
    double clientRate = 56;
    size_t hostBytes = 45;
    size_t clientBytes = 40;
    std::string server = (std::filesystem::path(argv[0]).parent_path() / "brambleton-server").string();
    CLI::App app("Plays rooms of four peers against a relay of ours on loopback, and reports its CPU and memory.");
    app.add_option("--rooms", rooms, "Rooms of a host and three clients")->capture_default_str();
    app.add_option("--seconds", seconds, "How long they play")->capture_default_str();
    app.add_option("--host-rate", hostRate, "Datagrams a second from each host to each of its clients")
        ->capture_default_str();
    app.add_option("--client-rate", clientRate, "Datagrams a second from each client to its host")
        ->capture_default_str();
    app.add_option("--host-bytes", hostBytes, "Bytes of game data in each of the host's datagrams")
        ->capture_default_str();
    app.add_option("--client-bytes", clientBytes, "Bytes of game data in each of a client's datagrams")
        ->capture_default_str();
    app.add_option("--server", server, "The server program")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    std::string folder = (std::filesystem::temp_directory_path() / "brambleton-relay-load-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    std::vector<std::string> arguments = {
        server,         "--relay", "--data-dir",        folder,
        "--relay-port", "0",       "--relay-max-rooms", std::to_string(std::max(rooms, 1) + 10)};
    std::vector<char*> argv2;
    for (std::string& argument : arguments) argv2.push_back(argument.data());
    argv2.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = folder + "/relay.log";
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t relay = -1;
    if (posix_spawn(&relay, server.c_str(), &actions, nullptr, argv2.data(), environ) != 0) {
        std::cerr << "Could not start " << server << "\n";
        return 1;
    }
    posix_spawn_file_actions_destroy(&actions);
    const int port = BoundPort(relay, log);
    if (port <= 0) {
        std::cerr << "The relay did not start; see " << log << "\n";
        if (port == 0) {
            kill(relay, SIGTERM);
            waitpid(relay, nullptr, 0);
        }
        return 1;
    }
    const Usage idle = UsageOf(relay);

    int status = 0;
    {
        Load load(port, rooms);
        if (!load.Meet()) {
            std::cerr << "The relay did not open every room; see " << log << "\n";
            status = 1;
        } else {
            const Usage before = UsageOf(relay);
            const int64_t sentBefore = load.Sent();
            const int64_t deliveredBefore = load.Delivered();
            load.Play(seconds, hostRate, clientRate, hostBytes, clientBytes);
            const Usage after = UsageOf(relay);
            const double sent = static_cast<double>(load.Sent() - sentBefore);
            const double delivered = static_cast<double>(load.Delivered() - deliveredBefore);
            const double cpu = after.cpuSeconds - before.cpuSeconds;
            fmt::print("rooms {} ({} peers), {} s; a second, {} datagrams to each client, {} from each\n", rooms,
                       rooms * 4, seconds, hostRate, clientRate);
            fmt::print("sent {:.0f} ({:.0f} a second), forwarded {:.0f} ({:.2f} %)\n", sent, sent / seconds, delivered,
                       sent > 0 ? 100 * delivered / sent : 0);
            fmt::print("relay CPU {:.2f} s ({:.1f} % of a core), {:.2f} us a forwarded datagram\n", cpu,
                       100 * cpu / seconds, delivered > 0 ? cpu * 1e6 / delivered : 0);
            fmt::print("relay memory: {} KiB idle, {} KiB with the rooms, peak {} KiB\n", idle.residentKiB,
                       after.residentKiB, after.peakKiB);
        }
    }
    kill(relay, SIGTERM);
    waitpid(relay, nullptr, 0);
    std::filesystem::remove_all(folder);
    return status;
}
