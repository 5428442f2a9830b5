#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/net/wire/wire_format.h"
#include "engine/system/containers.h"

namespace brambleton {

enum class Delivery {
    Reliable,   ///< Arrives once, in order.
    Droppable,  ///< May be lost, and may overtake reliable packets.
};

/// Carries whole packets between a host and its remote clients. One transport serves one session, on one side.
class Transport {
public:
    /// Above 0, and never used twice by one transport.
    using PeerId = int;

    static constexpr size_t MaxPacketBytes = 128 * 1024;

    struct Event {
        enum class Kind { Connected, Received, Disconnected };

        Kind kind;
        PeerId peer;
        Bytes packet;
    };

    virtual ~Transport() = default;

    /// Port 0 takes any free one.
    virtual bool Listen(int port) = 0;
    virtual int ListeningPort() const = 0;

    /// False if it cannot even try. An attempt that fails later ends in `Disconnected`.
    virtual bool Connect(const std::string& address, int port) = 0;

    /// The next thing that has happened, without waiting.
    virtual std::optional<Event> Poll() = 0;

    virtual void Send(PeerId peer, ByteSpan packet, Delivery delivery) = 0;
    virtual void Flush() = 0;

    /// Delivers what was sent, then hangs up. No more events come for this peer.
    virtual void Disconnect(PeerId peer) = 0;

    /// Whether some peer has yet to confirm a `Disconnect`; polling goes on until none has.
    virtual bool IsHangingUp() const = 0;

    /// In milliseconds.
    virtual int RoundTripTime(PeerId peer) const = 0;

    /// On a host, the number by which a relay between the peers knows that peer's machine, which the peer cannot
    /// choose; none without a relay.
    virtual std::optional<uint16_t> MachineNumber(PeerId /*peer*/) const { return std::nullopt; }
};

}  // namespace brambleton
