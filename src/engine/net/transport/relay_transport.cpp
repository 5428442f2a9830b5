#include "engine/net/transport/relay_transport.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <deque>
#include <map>
#include <set>

#include "engine/net/transport/enet_transport.h"
#include "engine/net/transport/loopback.h"
#include "engine/net/transport/relay_protocol.h"
#include "engine/scene/frame/time.h"
#include "engine/system/log.h"

namespace brambleton {
namespace {

namespace Protocol = RelayProtocol;

constexpr size_t MaxTunnels = 2 * Protocol::MaxClientsPerRoom;

bool SameEnd(const sockaddr_in& a, const sockaddr_in& b) {
    return a.sin_port == b.sin_port && a.sin_addr.s_addr == b.sin_addr.s_addr;
}

std::optional<sockaddr_in> Resolve(const std::string& name, int port) {
    if (!std::in_range<uint16_t>(port) || port == 0) return std::nullopt;
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
    if (inet_pton(AF_INET, name.c_str(), &address.sin_addr) == 1) return address;
    addrinfo hints{.ai_family = AF_INET, .ai_socktype = SOCK_DGRAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
    address.sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return address;
}

/// A non-blocking UDP socket on a port of its own; on loopback unless `anyAddress`.
class Socket {
public:
    explicit Socket(bool anyAddress) : handle(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0)) {
        sockaddr_in address = Loopback(0);
        if (anyAddress) address.sin_addr.s_addr = htonl(INADDR_ANY);
        socklen_t size = sizeof address;
        if (handle < 0 || bind(handle, AsSocketAddress(address), size) != 0 ||
            getsockname(handle, AsSocketAddress(address), &size)) {
            Close();
            return;
        }
        port = ntohs(address.sin_port);
    }
    ~Socket() { Close(); }
    Socket(const Socket&) = delete;

    bool IsOpen() const { return handle >= 0; }
    int Port() const { return port; }

    void SendTo(const sockaddr_in& to, std::span<const uint8_t> bytes) const {
        sockaddr_in copy = to;
        if (IsOpen()) sendto(handle, bytes.data(), bytes.size(), 0, AsSocketAddress(copy), sizeof copy);
    }

    /// False once nothing more has arrived.
    bool Receive(std::vector<uint8_t>& bytes, sockaddr_in& from) const {
        if (!IsOpen()) return false;
        bytes.resize(Protocol::MaxDatagramBytes + 1);
        socklen_t size = sizeof from;
        const ssize_t length = recvfrom(handle, bytes.data(), bytes.size(), 0, AsSocketAddress(from), &size);
        if (length < 0) return false;
        bytes.resize(static_cast<size_t>(length));
        return true;
    }

private:
    void Close() {
        if (handle >= 0) close(handle);
        handle = -1;
    }

    int handle;
    int port = 0;
};

class RelayTransport final : public Transport {
public:
    RelayTransport(RelayRoute route, std::shared_ptr<RelayStatus> status)
        : route(std::move(route)), status(status ? std::move(status) : std::make_shared<RelayStatus>()) {}

    ~RelayTransport() override {
        status->ended = true;
        inner.reset();
        CarryOutgoing();
        if (role != Role::None) SendToRelay(Protocol::WithClient(Protocol::Kind::Leave, Protocol::HostNumber));
    }

    bool Listen(int /*port*/) override {
        if (!Open(Role::Host)) return false;
        inner = MakeEnetTransport(EnetReach::LoopbackOnly);
        if (!inner->Listen(0)) return false;
        innerPort = inner->ListeningPort();
        status->hosting = true;
        NoteRoomNumber(Protocol::HostNumber);
        KeepAlive(true);
        return true;
    }

    int ListeningPort() const override { return innerPort; }

    bool Connect(const std::string& /*address*/, int /*port*/) override {
        if (!Open(Role::Client)) return false;
        tunnels.try_emplace(Protocol::HostNumber);
        inner = MakeEnetTransport(EnetReach::LoopbackOnly);
        if (!inner->Connect("127.0.0.1", tunnels.at(Protocol::HostNumber).socket.Port())) return false;
        KeepAlive(true);
        return true;
    }

    std::optional<Event> Poll() override {
        CarryIncoming();
        CarryOutgoing();
        KeepAlive(false);
        if (!pending.empty()) {
            Event event = std::move(pending.front());
            pending.pop_front();
            return event;
        }
        while (inner) {
            std::optional<Event> event = inner->Poll();
            if (!event) break;
            if (role == Role::Host) return event;
            if (hostGone) continue;
            if (event->kind == Event::Kind::Connected) innerHost = event->peer;
            if (event->kind == Event::Kind::Disconnected) hostGone = true;
            event->peer = HostPeer;
            return event;
        }
        return std::nullopt;
    }

    void Send(PeerId peer, ByteSpan packet, Delivery delivery) override {
        if (std::optional<PeerId> to = Inner(peer)) inner->Send(*to, packet, delivery);
    }

    void Flush() override {
        if (inner) inner->Flush();
        CarryOutgoing();
    }

    void Disconnect(PeerId peer) override {
        if (std::optional<PeerId> to = Inner(peer)) inner->Disconnect(*to);
        if (role == Role::Client) hostGone = true;
    }

    bool IsHangingUp() const override { return inner && inner->IsHangingUp(); }

    int RoundTripTime(PeerId peer) const override {
        const std::optional<PeerId> of = Inner(peer);
        return of ? inner->RoundTripTime(*of) : 0;
    }

    /// A client's number in the room is that of the tunnel through which its ENet reaches ours: each has a port of
    /// its own, and only the relay's datagrams for that number enter it.
    std::optional<uint16_t> MachineNumber(PeerId peer) const override {
        if (role != Role::Host || !inner) return std::nullopt;
        const int port = EnetPeerPort(*inner, peer);
        if (port == 0) return std::nullopt;
        for (const auto& [client, tunnel] : tunnels) {
            if (tunnel.socket.Port() == port) return client;
        }
        return std::nullopt;
    }

private:
    enum class Role { None, Host, Client };

    /// On a client the host is this peer from the start, before the ENet behind it has connected, so that a refusal
    /// of the relay can end the attempt at once.
    static constexpr PeerId HostPeer = 1;

    /// The ENet peer behind one of ours.
    std::optional<PeerId> Inner(PeerId peer) const {
        if (!inner) return std::nullopt;
        if (role == Role::Host) return peer;
        if (peer != HostPeer || hostGone) return std::nullopt;
        return innerHost;
    }

    /// Where one remote end of the room meets the ENet behind this transport. On the host there is one per client, so
    /// that ENet sees each client at an address of its own; on a client there is one, for the host.
    struct Tunnel {
        Socket socket{false};
        std::optional<sockaddr_in> enetEnd;  ///< On a client, where its ENet sends from.
    };

    bool Open(Role wanted) {
        if (role != Role::None || !Protocol::IsValidCode(route.room)) return Refuse("no room to use");
        std::optional<sockaddr_in> address = Resolve(route.address, route.port);
        if (!address) return Refuse(fmt::format("no relay at {}:{}", route.address, route.port));
        relayAddress = *address;
        relaySocket = std::make_unique<Socket>(true);
        if (!relaySocket->IsOpen()) return Refuse("no socket for the relay");
        role = wanted;
        lastHeard = Time::ExactReal();
        return true;
    }

    void NoteRoomNumber(uint16_t number) {
        status->roomNumber = number;
        if (status->onRoomNumber) status->onRoomNumber(number);
    }

    bool Refuse(const std::string& reason) {
        Log::Warning("The relay transport cannot start: {}", reason);
        return false;
    }

    void SendToRelay(std::span<const uint8_t> bytes) {
        if (!relaySocket) return;
        relaySocket->SendTo(relayAddress, bytes);
        lastSent = Time::ExactReal();
    }

    void KeepAlive(bool now) {
        if (role == Role::None || status->lost) return;
        const double time = Time::ExactReal();
        // The relay's answer can be lost on the way, and the game's own traffic would then keep this end from ever
        // asking again: a client would play on without its number in the room.
        const bool answered = role == Role::Host ? status->addressKnown : joined;
        const double quiet = answered ? time - lastSent : time - lastAsked;
        if (!now && quiet < Protocol::KeepAliveSeconds) return;
        const Protocol::Kind kind = role == Role::Host ? Protocol::Kind::Host : Protocol::Kind::Join;
        SendToRelay(Protocol::WithCode(kind, route.room));
        lastAsked = time;
        if (time - lastHeard > Protocol::SilenceSeconds) Lose("the relay has stopped answering");
    }

    /// What the relay sends, to the ENet behind this transport.
    void CarryIncoming() {
        if (!relaySocket) return;
        std::vector<uint8_t> bytes;
        sockaddr_in from{};
        while (relaySocket->Receive(bytes, from)) {
            if (!SameEnd(from, relayAddress)) continue;
            std::optional<Protocol::Datagram> datagram = Protocol::Read(bytes);
            if (!datagram) continue;
            lastHeard = Time::ExactReal();
            Handle(*datagram);
        }
    }

    void Handle(const Protocol::Datagram& datagram) {
        switch (datagram.kind) {
            case Protocol::Kind::Hosting:
                if (role != Role::Host) return;
                if (!status->addressKnown) Log::Info("The relay has opened room {}", route.room);
                status->addressKnown = true;
                status->publicAddress = datagram.address;
                status->publicPort = datagram.port;
                return;
            case Protocol::Kind::Joined:
                if (role != Role::Client || std::exchange(joined, true)) return;
                Log::Info("Joined room {} of the relay as client {}", route.room, datagram.client);
                return NoteRoomNumber(datagram.client);
            case Protocol::Kind::Arrived:
                if (role != Role::Host) return;
                closed.erase(datagram.client);
                OpenTunnel(datagram.client);
                return;
            case Protocol::Kind::Delivered: return Deliver(datagram.client, datagram.payload);
            case Protocol::Kind::Gone: return CloseTunnel(datagram.client);
            case Protocol::Kind::Refused:
                return Lose(
                    fmt::format("the relay refused room {} ({})", route.room, static_cast<int>(datagram.refusal)));
            default: return;
        }
    }

    Tunnel* OpenTunnel(uint16_t client) {
        if (role == Role::Host && client == Protocol::HostNumber) return nullptr;
        if (role == Role::Client && client != Protocol::HostNumber) return nullptr;
        // A room has few clients; more tunnels than that would only be sockets held for nobody.
        if (!tunnels.contains(client) && tunnels.size() >= MaxTunnels) return nullptr;
        auto [found, added] = tunnels.try_emplace(client);
        return found->second.socket.IsOpen() ? &found->second : nullptr;
    }

    void Deliver(uint16_t client, std::span<const uint8_t> payload) {
        if (payload.empty() || closed.contains(client)) return;
        Tunnel* tunnel = OpenTunnel(client);
        if (!tunnel) return;
        if (role == Role::Host) {
            tunnel->socket.SendTo(Loopback(innerPort), payload);
        } else if (tunnel->enetEnd) {
            tunnel->socket.SendTo(*tunnel->enetEnd, payload);
        }
    }

    /// The other end has gone: a client of the host, or the host of a client, which then hears of it at once rather
    /// than when ENet gives up.
    void CloseTunnel(uint16_t client) {
        if (!tunnels.erase(client)) return;
        closed.insert(client);
        if (role == Role::Client && !hostGone) {
            Log::Info("Room {} of the relay is closed to this client", route.room);
            if (innerHost) inner->Disconnect(*innerHost);
            pending.push_back(Event{Event::Kind::Disconnected, HostPeer});
            hostGone = true;
        }
    }

    void Lose(const std::string& reason) {
        if (status->lost) return;
        status->lost = true;
        status->lostReason = reason;
        Log::Warning("Relay transport: {}", reason);
        if (role == Role::Client) CloseTunnel(Protocol::HostNumber);
    }

    /// What the ENet behind this transport sends, to the relay.
    void CarryOutgoing() {
        std::vector<uint8_t> bytes;
        sockaddr_in from{};
        for (auto& [client, tunnel] : tunnels) {
            while (tunnel.socket.Receive(bytes, from)) {
                if (from.sin_addr.s_addr != htonl(INADDR_LOOPBACK)) continue;
                if (role == Role::Host && ntohs(from.sin_port) != innerPort) continue;
                // On a client, the first sender is the ENet behind this transport; nothing else on the machine may
                // speak through its tunnel.
                if (role == Role::Client && tunnel.enetEnd && !SameEnd(from, *tunnel.enetEnd)) continue;
                if (role == Role::Client) tunnel.enetEnd = from;
                if (bytes.size() + 3 > Protocol::MaxDatagramBytes) continue;
                SendToRelay(Protocol::WithClient(Protocol::Kind::Data, client, bytes));
            }
        }
    }

    RelayRoute route;
    std::shared_ptr<RelayStatus> status;
    std::unique_ptr<Transport> inner;
    std::unique_ptr<Socket> relaySocket;
    sockaddr_in relayAddress{};
    Role role = Role::None;
    int innerPort = 0;
    std::map<uint16_t, Tunnel> tunnels;
    std::set<uint16_t> closed;
    std::deque<Event> pending;
    std::optional<PeerId> innerHost;
    bool hostGone = false;
    bool joined = false;
    double lastSent = 0;
    double lastAsked = 0;  ///< When Host or Join last went out.
    double lastHeard = 0;
};

}  // namespace

std::unique_ptr<Transport> MakeRelayTransport(RelayRoute route, std::shared_ptr<RelayStatus> status) {
    return std::make_unique<RelayTransport>(std::move(route), std::move(status));
}

}  // namespace brambleton
