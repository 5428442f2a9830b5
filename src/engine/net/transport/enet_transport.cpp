#include "engine/net/transport/enet_transport.h"

#include <enet/enet.h>

#include "engine/scene/time.h"
#include "engine/system/scope_exit.h"

namespace brambleton {
namespace {

constexpr size_t MaxPeers = 16;
constexpr size_t ChannelCount = 2;
constexpr enet_uint32 DatagramBytes = 1312;
constexpr size_t MaxWaitingBytes = 4 * 1024 * 1024;
constexpr enet_uint32 PingIntervalMs = 250;

/// A peer that answers nothing is given up between these two times, depending on its round trip.
constexpr enet_uint32 EarliestTimeoutMs = 8000;
constexpr enet_uint32 LatestTimeoutMs = 10000;

class EnetTransport final : public Transport {
public:
    explicit EnetTransport(EnetReach reach) : reach(reach) { enet_initialize(); }

    ~EnetTransport() override {
        if (host) {
            for (ENetPeer& peer : AllPeers()) enet_peer_disconnect_now(&peer, 0);
            enet_host_destroy(host);
        }
        enet_deinitialize();
    }

    bool Listen(int port) override {
        if (!std::in_range<enet_uint16>(port)) return false;
        ENetAddress address{ENET_HOST_ANY, static_cast<enet_uint16>(port)};
        if (reach == EnetReach::LoopbackOnly) enet_address_set_host_ip(&address, "127.0.0.1");
        listening = Open(&address, MaxPeers);
        return listening;
    }

    int ListeningPort() const override { return listening ? host->address.port : 0; }

    bool Connect(const std::string& name, int port) override {
        ENetAddress address{ENET_HOST_ANY, static_cast<enet_uint16>(port)};
        if (!std::in_range<enet_uint16>(port) || enet_address_set_host(&address, name.c_str()) != 0) return false;
        if (!Open(nullptr, 1)) return false;
        ENetPeer* peer = enet_host_connect(host, &address, ChannelCount, 0);
        if (peer) Adopt(*peer);
        return peer != nullptr;
    }

    std::optional<Event> Poll() override {
        ENetEvent event;
        while (host && enet_host_service(host, &event, 0) > 0) {
            if (std::optional<Event> translated = Translate(event)) return translated;
        }
        return std::nullopt;
    }

    void Send(PeerId id, ByteSpan bytes, Delivery delivery) override {
        ENetPeer* peer = Find(id);
        if (!peer) return;
        const bool reliable = delivery == Delivery::Reliable;
        ENetPacket* packet = enet_packet_create(
            bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT);
        if (packet && enet_peer_send(peer, reliable ? 0 : 1, packet) != 0) enet_packet_destroy(packet);
    }

    void Flush() override {
        if (host) enet_host_flush(host);
    }

    void Disconnect(PeerId id) override {
        if (ENetPeer* peer = Find(id)) enet_peer_disconnect_later(peer, 0);
        peers.erase(id);
    }

    bool IsHangingUp() const override {
        return host && std::ranges::any_of(AllPeers(), [](const ENetPeer& peer) {
                   return peer.state == ENET_PEER_STATE_DISCONNECT_LATER || peer.state == ENET_PEER_STATE_DISCONNECTING;
               });
    }

    int RoundTripTime(PeerId id) const override {
        const ENetPeer* peer = Find(id);
        return peer ? static_cast<int>(peer->roundTripTime) : 0;
    }

private:
    bool Open(const ENetAddress* address, size_t peerCount) {
        host = enet_host_create(address, peerCount, ChannelCount, 0, 0);
        if (!host) return false;
        host->mtu = DatagramBytes;
        host->maximumPacketSize = MaxPacketBytes;
        host->maximumWaitingData = MaxWaitingBytes;
        for (ENetPeer& peer : AllPeers()) peer.mtu = DatagramBytes;
        return true;
    }

    PeerId Adopt(ENetPeer& peer) {
        enet_peer_timeout(&peer, 0, EarliestTimeoutMs, LatestTimeoutMs);
        enet_peer_ping_interval(&peer, PingIntervalMs);
        peers[++lastId] = &peer;
        return lastId;
    }

    std::optional<Event> Translate(const ENetEvent& event) {
        PeerId id = IdOf(event.peer);
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                if (id == 0 && listening) id = Adopt(*event.peer);
                if (id == 0) return std::nullopt;
                // Our droppable traffic is light, and jitter alone would make the throttle discard much of it.
                enet_peer_throttle_configure(event.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                             ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
                return Event{Event::Kind::Connected, id};
            case ENET_EVENT_TYPE_RECEIVE: {
                ScopeExit release([&] { enet_packet_destroy(event.packet); });
                if (id == 0) return std::nullopt;
                const uint8_t* data = event.packet->data;
                return Event{Event::Kind::Received, id, Bytes(data, data + event.packet->dataLength)};
            }
            case ENET_EVENT_TYPE_DISCONNECT:
                if (!peers.erase(id)) return std::nullopt;
                return Event{Event::Kind::Disconnected, id};
            default: return std::nullopt;
        }
    }

    std::span<ENetPeer> AllPeers() const { return {host->peers, host->peerCount}; }

    ENetPeer* Find(PeerId id) const {
        ENetPeer* const* peer = peers.find(id);
        return peer ? *peer : nullptr;
    }

    PeerId IdOf(const ENetPeer* wanted) const {
        for (const auto& [id, peer] : peers) {
            if (peer == wanted) return id;
        }
        return 0;
    }

    ENetHost* host = nullptr;
    OrderedMap<PeerId, ENetPeer*> peers;
    PeerId lastId = 0;
    bool listening = false;
    EnetReach reach;
};

}  // namespace

std::unique_ptr<Transport> MakeEnetTransport(EnetReach reach) {
    return std::make_unique<EnetTransport>(reach);
}

}  // namespace brambleton

/// ENet takes every time stamp, resend and time-out from this clock, and the program's own definition stands in for the
/// library's. That one adds the real milliseconds passed since the time was last set, so a frame that a busy machine
/// held up would move resends, and a run on a virtual clock would not repeat. The game's real clock stands still within
/// a frame. ENet reads a time of 0 as "never", hence the head start.
extern "C" enet_uint32 enet_time_get() {
    return static_cast<enet_uint32>(std::llround((brambleton::Time::ExactReal() + 1) * 1000));
}
