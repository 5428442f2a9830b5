#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/objects/object.h"

namespace brambleton {

class NetLobbyMember;
class NetMessage;

/// One player of a connection.
struct NetPlayer {
    int id = 0;
    Ref<NetLobbyMember> member;
    Ref<Object> gamePlayer;  ///< Only in a level.

    /// The game player if there is one, else the lobby player.
    Ref<Object> Current() const;
};

/// The host's view of one client, its own included. Hold it by `Ref`: it goes when the client does.
class NetConnection : public Tracked {
public:
    explicit NetConnection(int id) : id(id) {}

    /// 0 is the host's own client. No id is used twice in a session.
    int Id() const { return id; }
    bool IsLocal() const { return id == 0; }

    /// In milliseconds; 0 for the host's own client.
    int RoundTripTime() const;

    /// The number that a relay gave the client's machine as it joined the room, which the client cannot choose. None
    /// for the host's own client and without a relay.
    std::optional<uint16_t> MachineNumber() const;

    /// Those that still have an object, in the order in which they were added.
    std::vector<NetPlayer> Players() const;

    /// The objects over which it was given authority, by net id.
    std::vector<Ref<Object>> OwnedObjects() const;

    void Send(const NetMessage& message);

    /// Reads nothing more from it. At the next pump it gets what was sent so far, and the lobby hears that it dropped.
    /// The host's own client cannot be disconnected.
    void Disconnect() { leaving = !IsLocal(); }

private:
    friend class NetHost;
    friend class NetLobby;

    int id;
    std::vector<NetPlayer> players;
    bool joined = false;
    bool leaving = false;
    double greetingDeadline = 0;
    uint32_t loadedScene = 0;  ///< The number of the last scene change that it has finished.
};

}  // namespace brambleton
