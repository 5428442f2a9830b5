#pragma once

#include "engine/net/net_id.h"
#include "engine/scene/objects/component.h"

namespace brambleton {

class NetConnection;
class NetObject;
class NetReader;
class NetWriter;
class SyncedState;

/// A component whose object has a copy on every peer. It may have commands and remote calls (net_call.h) and
/// synchronised variables (synced_state.h). An object may carry several, each of a different class.
///
/// What the queries answer is settled by the time of `OnSpawned` and `OnStart`, not in `OnCreate`.
class NetComponent : public Component {
public:
    /// 0 until it is spawned, and after the session.
    NetId GetNetId() const;
    bool IsSpawned() const { return GetNetId() != 0; }

    /// True on one peer: the owner's if the object has an owner, else the host.
    bool HasAuthority() const;

    /// Whether this is the lobby player or the game player of someone who plays on this peer.
    bool IsOwnPlayer() const;

    /// On the host, the connection whose lobby player or game player this is.
    Ref<NetConnection> PlayerConnection() const;

    /// The id that the player's peer added it under; -1 for other objects.
    int PlayerId() const;

protected:
    /// Lists the synchronised variables, those of the base class first. Called once, when the object is spawned.
    virtual void DescribeSynced(SyncedState&) {}

    /// On every peer, once the object has its id and its first state.
    virtual void OnSpawned() {}
    virtual void OnAuthorityGained() {}
    virtual void OnAuthorityLost() {}

    /// Bytes that precede the variables, in the full state and in every update.
    virtual void WriteStateHead(NetWriter&) const {}
    virtual void ReadStateHead(NetReader&) {}

private:
    friend class NetObject;

    Ref<NetObject> netObject;
};

}  // namespace brambleton
