#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/net/net_lobby_member.h"
#include "engine/scene/objects/component.h"

namespace brambleton {

class NetConnection;

/// The players of a session, and the hooks by which the game follows it. The hooks have no base behaviour to call.
///
/// Each player has a lobby player for as long as it is in the session. When its peer has loaded a scene other than
/// the lobby scene it also gets a game player, which lasts until the session is back in the lobby scene.
class NetLobby : public Component {
public:
    static constexpr int SlotCount = 4;

    /// Ahead of the game's components, which may look for it as they are created.
    static constexpr int HookPriority = -1000;

    /// The first one created. It is kept across scenes, and the session ends with it; later ones destroy their objects.
    static Ref<NetLobby> Current();

    void Describe(Fields& fields) override;

    void SetLobbyScene(std::string name) { lobbyScene = std::move(name); }

    /// Empty for a free slot, one out of range, and a member that is being destroyed.
    Ref<NetLobbyMember> MemberAt(int slot) const;

    /// In slot order.
    std::vector<Ref<NetLobbyMember>> Members() const;

    /// A slot also becomes free when its member has been destroyed.
    void ClearSlot(int slot) { slots.at(slot) = nullptr; }

    /// Asks the host for a slot for a player of this peer, under any id from 0 that this peer is not using. False if
    /// it cannot ask. The answer is a lobby player, or `OnAddPlayerFailed`.
    bool AddPlayer(int playerId);

    /// Asks the host to remove a player of this peer.
    void RemovePlayer(int playerId);

    /// Host only. Destroys the connection's lobby and game players, without `OnPlayerRemoved`.
    void DestroyPlayersOf(NetConnection& connection);

protected:
    /// A derived class calls these two first. Afterwards `Current()` tells whether it is a duplicate.
    void OnCreate() override;
    void OnDestroy() override;

    // On the host

    /// Inside the call that starts the host, before the scene's objects are spawned.
    virtual void OnHostStarted() {}
    virtual void OnConnectionArrived(NetConnection&) {}

    /// It has left `Net::Connections` but still has its players. Then they are destroyed, and the host takes back
    /// whatever it still owns.
    virtual void OnConnectionDropped(NetConnection&) {}

    /// The default instantiates `lobbyPlayerTemplate`. The lobby then seats and spawns it.
    virtual Ref<NetLobbyMember> CreateLobbyPlayer(NetConnection& connection, int playerId, int slot);
    virtual void OnPlayerAdded(NetConnection&, int /*playerId*/) {}

    /// The player is still among the connection's; then its objects are destroyed.
    virtual void OnPlayerRemoved(NetConnection&, int /*playerId*/) {}

    /// The scene's create hooks have run and its objects are spawned.
    virtual void OnHostSceneChanged(const std::string& /*name*/) {}

    /// Fills in a new copy of `gamePlayerTemplate` before it is spawned. False refuses it, and it is destroyed.
    virtual bool OnSceneLoadedForPlayer(NetLobbyMember&, Object& /*gamePlayer*/) { return true; }

    // On every peer's client, the host's own included; always from the pump

    virtual void OnConnected() {}

    /// All that the host had spawned is here, and players may be added.
    virtual void OnEnteredLobby() {}
    virtual void OnAddPlayerFailed() {}

    /// The scene that the host changed to is loaded, and its objects are spawned.
    virtual void OnClientSceneChanged() {}

    /// The host is gone, hung up or never answered. Objects stay as they are until the game stops the session.
    virtual void OnConnectionLost() {}

private:
    friend class NetClient;
    friend class NetHost;
    friend class NetLobbyMember;

    bool IsInLobbyScene() const;
    bool SeatPlayer(NetConnection& connection, int playerId);
    void TakeOutPlayer(NetConnection& connection, int playerId);
    void MakeGamePlayers(NetConnection& connection);
    void DestroyGamePlayers();

    std::string lobbyScene;
    Template<NetLobbyMember> lobbyPlayerTemplate;
    Template<Object> gamePlayerTemplate;
    std::array<Ref<NetLobbyMember>, SlotCount> slots;
};

}  // namespace brambleton
