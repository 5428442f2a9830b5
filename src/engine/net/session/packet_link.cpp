/*
 * Gathers outgoing frames into one packet for each pair of peer and delivery, and counts traffic
 * in both directions. A packet leaves when the next frame would overfill it, at a flush, or, if
 * reliable, when its peer is disconnected.
 */
#include "engine/net/session/packet_link.h"

#include "engine/net/session/net_session.h"

namespace brambleton {
namespace {

constexpr size_t MaxEventsPerPump = 256;

/// Fits one datagram, since a packet in fragments is lost if any of them is.
constexpr size_t MaxDroppablePacketBytes = 1100;

}  // namespace

std::vector<Transport::Event> PacketLink::Poll() {
    std::vector<Transport::Event> events;
    // The byte limit is tested before each event is taken, so the last one may overshoot it.
    for (size_t bytes = 0; events.size() < MaxEventsPerPump && bytes < Transport::MaxPacketBytes;) {
        std::optional<Transport::Event> event = transport->Poll();
        if (!event) break;
        bytes += event->packet.size();
        NetSession::traffic.bytesReceived += std::ssize(event->packet);
        NetSession::traffic.packetsReceived += event->kind == Transport::Event::Kind::Received;
        events.push_back(std::move(*event));
    }
    return events;
}

void PacketLink::Send(Transport::PeerId peer, ByteSpan frame, Delivery delivery) {
    const Route route{peer, delivery};
    Bytes& packet = unsent[route];
    const size_t limit = delivery == Delivery::Reliable ? Transport::MaxPacketBytes : MaxDroppablePacketBytes;
    // With 1000 droppable bytes waiting, a frame of 200 sends those first and starts a new packet.
    // A frame that is over the limit by itself still goes out, alone.
    if (packet.size() + frame.size() > limit) SendPacket(route, packet);
    packet.insert(packet.end(), frame.begin(), frame.end());
}

void PacketLink::Flush() {
    for (auto& [route, packet] : unsent) SendPacket(route, packet);
    transport->Flush();
}

void PacketLink::Disconnect(Transport::PeerId peer) {
    const Route reliable{peer, Delivery::Reliable};
    SendPacket(reliable, unsent[reliable]);
    // Droppable frames still waiting are discarded, so no later flush sends to this peer.
    std::erase_if(unsent, [&](const auto& entry) { return entry.first.first == peer; });
    transport->Disconnect(peer);
}

void PacketLink::SendPacket(Route route, Bytes& packet) {
    if (packet.empty()) return;
    transport->Send(route.first, packet, route.second);
    NetSession::traffic.bytesSent += std::ssize(packet);
    ++NetSession::traffic.packetsSent;
    packet.clear();
}

}  // namespace brambleton
