#pragma once

// What the buttons of the network page ask of the session, shared by the button's source files.

#include "engine/net/net.h"
#include "game/menus/buttons/pickable_network_button.h"
#include "game/online/matchmaking/relay_matchmaker.h"

namespace brambleton::network_button {

using Job = PickableNetworkButton::NetworkButtonJobs;
using State = PickableNetworkButton::NetworkPageStates;

inline constexpr int LobbyCodeLength = 4;
inline constexpr int MaxPlayers = 4;

inline bool HostsASession() {
    return Net::IsRunning() && Net::IsHost();
}

/// The relay is still taking this game into a lobby.
inline bool JoiningLobby() {
    const auto* relay = dynamic_cast<const RelayMatchmaker*>(&Matchmaker::Instance());
    return relay && relay->JoiningLobby();
}

}  // namespace brambleton::network_button
