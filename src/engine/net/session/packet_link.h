#pragma once

#include <map>
#include <memory>

#include "engine/net/transport/transport.h"

namespace brambleton {

/// A transport as the session uses it: the frames of one game frame leave together, and traffic is counted.
class PacketLink {
public:
    explicit PacketLink(std::unique_ptr<Transport> transport) : transport(std::move(transport)) {}

    Transport& GetTransport() const { return *transport; }

    /// At most a pump's worth, so that a flood cannot stall the game.
    std::vector<Transport::Event> Poll();

    void Send(Transport::PeerId peer, ByteSpan frame, Delivery delivery);
    void Flush();

    /// Delivers what was sent first.
    void Disconnect(Transport::PeerId peer);

private:
    using Route = std::pair<Transport::PeerId, Delivery>;

    void SendPacket(Route route, Bytes& packet);

    std::unique_ptr<Transport> transport;
    std::map<Route, Bytes> unsent;
};

}  // namespace brambleton
