#pragma once

#include "engine/net/net_component.h"

namespace brambleton {

/// The base of the object that holds a player's lobby slot from joining to leaving, across all scenes. The host has
/// authority over it, and the player's own peer may send it commands.
class NetLobbyMember : public NetComponent {
public:
    /// From 0.
    int Slot() const { return slot; }

    /// Takes the player out of the session. The host may remove anyone, a client only its own players.
    void RemovePlayer();

private:
    friend class NetLobby;

    void WriteStateHead(NetWriter& writer) const final;
    void ReadStateHead(NetReader& reader) final;

    int slot = 0;
};

}  // namespace brambleton
