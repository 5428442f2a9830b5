#include "engine/net/transport/enet_transport.h"

#include <enet/enet.h>
#include <enet/time.h>

#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "engine/system/scope_exit.h"

namespace brambleton {
namespace {

constexpr size_t MaxPeers = 16;
constexpr size_t ChannelCount = 2;
constexpr enet_uint32 DatagramBytes = 1312;
constexpr size_t MaxWaitingBytes = 4 * 1024 * 1024;
constexpr enet_uint32 PingIntervalMs = 250;

/// A peer from which nothing at all has arrived for this long is lost. A live one is heard several times a second, if
/// only its pings and acknowledgements, whatever became of the packets that it was sent.
constexpr enet_uint32 SilenceMs = 8000;

/// ENet's own rule gives up on a peer once one reliable packet has gone unanswered through a few resends, which on a
/// lossy line ends links that answer everything else. It may act only on a peer that we still hear but that has
/// acknowledged nothing for this long.
constexpr enet_uint32 UnacknowledgedMs = 30000;

/// Each resend of a packet waits twice as long as the one before. Random losses are not congestion, and every later
/// packet of the ordered stream waits behind a lost one: a resend waits at most this long, or twice the usual wait.
constexpr enet_uint32 LongestResendWaitMs = 2000;

/// ENet's lists hold their commands by the first member.
template <class Visit>
void ForEachCommand(ENetList& list, Visit visit) {
    for (ENetListIterator node = enet_list_begin(&list); node != enet_list_end(&list); node = enet_list_next(node)) {
        visit(*reinterpret_cast<ENetOutgoingCommand*>(node));
    }
}

/// Keeps every resend to the peer from waiting longer than `LongestResendWaitMs`, or twice its usual wait. ENet has no
/// setting for this, so it changes the waits of the commands under way; `EnetGiveUpTest` holds it to what ENet does.
void ShortenResendWaits(ENetPeer& peer) {
    const enet_uint32 usualWait = peer.roundTripTime + 4 * peer.roundTripTimeVariance;
    const enet_uint32 longest = std::max(LongestResendWaitMs, 2 * usualWait);
    ForEachCommand(peer.outgoingCommands, [&](ENetOutgoingCommand& command) {
        if (command.sendAttempts > 0) command.roundTripTimeout = std::min(command.roundTripTimeout, longest);
    });
    ForEachCommand(peer.sentReliableCommands, [&](ENetOutgoingCommand& command) {
        command.roundTripTimeout = std::min(command.roundTripTimeout, longest);
        // ENet looks for lapsed commands only from the time that the first was due.
        const enet_uint32 due = command.sentTime + command.roundTripTimeout;
        if (ENET_TIME_LESS(due, peer.nextTimeout)) peer.nextTimeout = due;
    });
}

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
        if (!host) return std::nullopt;
        for (auto& [id, remote] : peers) ShortenResendWaits(*remote.peer);
        servicing = this;
        ScopeExit serviced([] { servicing = nullptr; });
        ENetEvent event;
        while (enet_host_service(host, &event, 0) > 0) {
            if (std::optional<Event> translated = Translate(event)) return translated;
        }
        // Only once all that has come in is read, so that a frame held up is not taken for silence of the others.
        return GiveUpOnSilentPeer();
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

    int PortOf(PeerId id) const {
        const ENetPeer* peer = Find(id);
        return peer ? peer->address.port : 0;
    }

private:
    /// An ENet peer of ours, and when anything last came from it.
    struct Remote {
        ENetPeer* peer;
        enet_uint32 heard;  ///< ENet's time.
    };

    /// ENet calls this on every datagram that arrives, of whatever kind, while `servicing` services its host.
    static int NoteSender(ENetHost* host, ENetEvent* /*event*/) {
        if (!servicing || servicing->host != host) return 0;
        for (auto& [id, remote] : servicing->peers) {
            const ENetAddress& address = remote.peer->address;
            if (address.host == host->receivedAddress.host && address.port == host->receivedAddress.port) {
                remote.heard = host->serviceTime;
            }
        }
        return 0;
    }

    std::optional<Event> GiveUpOnSilentPeer() {
        for (auto& [id, remote] : peers) {
            if (ENET_TIME_DIFFERENCE(host->serviceTime, remote.heard) < SilenceMs) continue;
            Log::Info("Nothing has come from peer {} for {} s; it is lost", id, SilenceMs / 1000);
            // As when ENet gives up: no farewell goes out, for nobody would hear it.
            enet_peer_reset(remote.peer);
            const PeerId lost = id;
            peers.erase(lost);
            return Event{Event::Kind::Disconnected, lost};
        }
        return std::nullopt;
    }

    bool Open(const ENetAddress* address, size_t peerCount) {
        host = enet_host_create(address, peerCount, ChannelCount, 0, 0);
        if (!host) return false;
        host->intercept = NoteSender;
        host->mtu = DatagramBytes;
        host->maximumPacketSize = MaxPacketBytes;
        host->maximumWaitingData = MaxWaitingBytes;
        for (ENetPeer& peer : AllPeers()) peer.mtu = DatagramBytes;
        return true;
    }

    PeerId Adopt(ENetPeer& peer) {
        enet_peer_timeout(&peer, ENET_PEER_TIMEOUT_LIMIT, UnacknowledgedMs, UnacknowledgedMs);
        enet_peer_ping_interval(&peer, PingIntervalMs);
        peers[++lastId] = Remote{&peer, enet_time_get()};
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
        const Remote* remote = peers.find(id);
        return remote ? remote->peer : nullptr;
    }

    PeerId IdOf(const ENetPeer* wanted) const {
        for (const auto& [id, remote] : peers) {
            if (remote.peer == wanted) return id;
        }
        return 0;
    }

    // Per thread, as a transport is serviced on the thread that polls it.
    static inline thread_local EnetTransport* servicing = nullptr;

    ENetHost* host = nullptr;
    OrderedMap<PeerId, Remote> peers;
    PeerId lastId = 0;
    bool listening = false;
    EnetReach reach;
};

}  // namespace

std::unique_ptr<Transport> MakeEnetTransport(EnetReach reach) {
    return std::make_unique<EnetTransport>(reach);
}

int EnetPeerPort(const Transport& transport, Transport::PeerId peer) {
    const auto* enet = dynamic_cast<const EnetTransport*>(&transport);
    return enet ? enet->PortOf(peer) : 0;
}

}  // namespace brambleton

/// ENet takes every time stamp, resend and time-out from this clock, and the program's own definition stands in for the
/// library's. That one adds the real milliseconds passed since the time was last set, so a frame that a busy machine
/// held up would move resends, and a run on a virtual clock would not repeat. The game's real clock stands still within
/// a frame. ENet reads a time of 0 as "never", hence the head start.
extern "C" enet_uint32 enet_time_get() {
    return static_cast<enet_uint32>(std::llround((brambleton::Time::ExactReal() + 1) * 1000));
}
