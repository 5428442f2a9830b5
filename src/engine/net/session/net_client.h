#pragma once

#include <deque>
#include <optional>
#include <string>

#include "engine/net/session/packet_link.h"
#include "engine/net/wire/net_frame.h"
#include "engine/scene/objects/ref.h"

namespace brambleton {

class NetLobby;

/// The client side of a session. It handles what the host sends strictly in order, and only in its pump.
class NetClient : public Tracked {
public:
    /// Without a link it is the host's own client.
    explicit NetClient(PacketLink* link);

    void Stop();
    void Pump();

    bool IsConnected() const { return status == Status::Connected; }
    int ConnectionId() const { return connectionId; }
    int RoundTripTime() const;

    void Send(ByteSpan frame, Delivery delivery = Delivery::Reliable);

    /// Keeps a packet's frames for the pump.
    void Enqueue(ByteSpan packet);

private:
    enum class Status { Connecting, Connected, Ended };

    struct QueuedFrame {
        MessageId id;
        Bytes payload;
    };

    void PollLink();
    void Dispatch(const NetFrame& frame);
    void TakeWelcome(ByteSpan payload);
    void LoadScene(const std::string& name);
    void RunRemoteCall(ByteSpan payload);
    void LoseHost();
    static void TellLobby(void (NetLobby::*hook)());

    PacketLink* link;
    std::optional<Transport::PeerId> hostPeer;
    Status status;
    int connectionId = 0;
    double welcomeDeadline;
    std::deque<QueuedFrame> inbox;
    bool loadingScene = false;
    bool hostIsGone = false;  ///< What it sent before is handled first.
};

}  // namespace brambleton
