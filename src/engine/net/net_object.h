#pragma once

#include <vector>

#include "engine/net/net_id.h"
#include "engine/net/synced_state.h"
#include "engine/scene/objects/component.h"

namespace brambleton {

class NetCall;
class NetComponent;
class NetConnection;

/// What makes an object the same one on every peer. The layer adds it wherever it is needed, so content names it only
/// for an object without a `NetComponent`, or to set a field. Game code goes through `Net` and `NetComponent`.
class NetObject : public Component {
public:
    /// Adds one if there is none.
    static NetObject& Of(Object& object);

    void Describe(Fields& fields) override;

    NetId Id() const { return id; }
    bool HasAuthority() const { return authority; }
    bool IsOwnPlayer() const { return ownPlayer; }
    int PlayerId() const { return playerId; }

    // Known only on the host.
    Ref<NetConnection> Owner() const { return owner; }
    Ref<NetConnection> PlayerConnection() const { return playerConnection; }
    bool TakesCommandsFrom(const NetConnection& connection) const;

    /// On the host, before it is spawned.
    void MakePlayerOf(NetConnection& connection, int newPlayerId);

    /// The component that has the call; null if none has.
    NetComponent* FindTarget(const NetCall& call) const;

private:
    friend class ClientReplicator;
    friend class HostReplicator;
    friend class NetSession;
    friend class SceneObjects;
    /// Reads state records into a bound object outside a session, for the fuzzer of state readers.
    friend struct NetStateProbe;

    struct Part {
        Ref<NetComponent> component;
        SyncedState state;
    };

    /// Takes the id and gathers the networked components, whose order is the same on every peer.
    void Bind(NetId newId);
    void Unbind();
    void AnnounceSpawned(bool withAuthority);
    void SetAuthority(bool has);
    void Notify(void (NetComponent::*hook)());

    Bytes WriteState(size_t part, SyncedState::Form form, uint32_t bits = SyncedState::AllBits) const;

    /// Stores nothing unless all of it is sound. Returns the bits for `SyncedState::RunHooks`.
    uint32_t ReadState(size_t part, SyncedState::Form form, ByteSpan bytes);

    bool playerHasAuthority = false;  ///< For a lobby or game player: its peer, not the host, holds authority.

    NetId id = 0;
    uint32_t sceneKey = 0;  ///< Not 0 for an object that a scene file holds.
    bool asleep = false;
    bool authority = false;
    bool ownPlayer = false;
    int playerId = -1;
    Ref<NetConnection> owner;
    Ref<NetConnection> playerConnection;
    std::vector<Part> parts;
};

}  // namespace brambleton
