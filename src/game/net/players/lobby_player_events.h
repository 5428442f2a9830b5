#pragma once

namespace brambleton {

class LobbyPlayer;

/// Sent on every peer as a lobby player's object goes, while its links to its animal and its cursor still hold.
struct LobbyPlayerDestroyedEvent {
    LobbyPlayer* Player = nullptr;
};

}  // namespace brambleton
