#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/transport/transport.h"

namespace brambleton {

/// Which relay a session goes through, and under which room: the lobby's code.
struct RelayRoute {
    std::string address;
    int port = 0;
    std::string room;
};

/// What a relay transport has learnt, for whoever made it; it outlives the transport.
struct RelayStatus {
    bool hosting = false;       ///< It was told to listen.
    bool addressKnown = false;  ///< The relay has opened the room and said where it sees the host from.
    std::string publicAddress;
    int publicPort = 0;
    bool lost = false;       ///< The relay has refused the room or stopped answering.
    std::string lostReason;  ///< Plain English, for the log.
    bool ended = false;      ///< The transport is gone with its session.
    /// This end's number in the room, which tells the machines of a session apart: the host's as soon as it listens,
    /// a client's once the relay has let it in. `onRoomNumber` hears it then, once.
    std::optional<uint16_t> roomNumber;
    std::function<void(uint16_t)> onRoomNumber;
};

/// ENet, carried through one of our relays (see relay_protocol.h). A host listens by opening the room, and a client
/// connects by joining it: the address and port given to `Listen` and `Connect` are not used, those of the route
/// are. Each end runs the direct ENet transport on loopback behind it, so that reliability and order stay end to end.
std::unique_ptr<Transport> MakeRelayTransport(RelayRoute route, std::shared_ptr<RelayStatus> status);

}  // namespace brambleton
