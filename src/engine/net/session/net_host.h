#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/net/net_connection.h"
#include "engine/net/session/host_replicator.h"
#include "engine/net/session/packet_link.h"
#include "engine/net/wire/net_frame.h"

namespace brambleton {

/// The server side of a session: connections, what arrives from them, and scene changes.
class NetHost : public Tracked {
public:
    /// Without a link it serves only its own client.
    explicit NetHost(PacketLink* link) : link(link), replicator(*this) {}

    void Start();
    void Stop();
    void Pump();

    HostReplicator& Replicator() { return replicator; }
    int ListeningPort() const;
    int RoundTripTime(const NetConnection& connection) const;
    std::optional<uint16_t> MachineNumber(const NetConnection& connection) const;

    /// Those that have joined.
    std::vector<Ref<NetConnection>> Connections() const;
    std::vector<Ref<NetConnection>> RemoteConnections() const;
    bool HasRemotes() const;

    /// The host's own client gets a frame at its next pump.
    void Send(NetConnection& connection, ByteSpan frame, Delivery delivery = Delivery::Reliable);
    void SendToRemotes(ByteSpan frame, Delivery delivery = Delivery::Reliable, const NetConnection* except = nullptr);

    /// For messages and remote calls, which may rely on the lists that changed before them.
    void SendToAll(ByteSpan frame);

    void ReceiveFromOwnClient(ByteSpan frame);
    void ChangeScene(const std::string& name);

private:
    NetConnection* FindConnection(int id) const;
    void Handle(const Transport::Event& event);
    void DropSilentAndLeaving();
    void Drop(int connectionId);

    void Receive(NetConnection& sender, ByteSpan packet);
    void Dispatch(NetConnection& sender, const NetFrame& frame);
    void Greet(NetConnection& sender, const NetFrame& frame);
    void Admit(NetConnection& connection);
    void RunCommand(NetConnection& sender, ByteSpan payload);
    void RelayPose(NetConnection& sender, ByteSpan payload);
    void AddPlayer(NetConnection& sender, int playerId);
    void RemovePlayer(NetConnection& sender, int playerId);
    void NoteSceneLoaded(NetConnection& sender, uint32_t number);

    bool IsOpenToPlayers() const;
    void SettleScene();

    PacketLink* link;
    HostReplicator replicator;
    std::vector<std::unique_ptr<NetConnection>> connections;
    uint32_t sceneChanges = 0;
    int pendingSceneChanges = 0;
    bool stopped = false;
};

}  // namespace brambleton
