#pragma once

#include "engine/net/net_id.h"

namespace brambleton {

class NetConnection;
class NetHost;
class NetObject;

/// Tells the remote clients which objects there are, who has authority over them, and how their state changes.
class HostReplicator {
public:
    explicit HostReplicator(NetHost& host) : host(host) {}

    void Spawn(NetObject& object);
    void SetOwner(NetObject& object, NetConnection* owner);

    /// Spawns every object for a client that has just joined.
    void SendEverything(NetConnection& connection);

    void SendDespawns();
    void SendListChanges();

    /// Despawns, then every changed variable.
    void SendAllChanges();

private:
    enum class Variables { Lists, All };

    void SendSpawn(const NetObject& object, NetConnection& connection);
    void SendChanges(Variables variables);
    void SendChanges(NetObject& object, Variables variables);

    NetHost& host;
    NetId lastId = 0;
    bool sendingChanges = false;
};

}  // namespace brambleton
