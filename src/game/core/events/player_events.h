#pragma once

#include <string>

#include "game/core/events/game_event_manager.h"

/// Characters, local players and their controllers.
namespace brambleton {

class Character;
class Player;

/// A character reaches the goal. Sent on every peer.
struct PlayerSucceedEvent {
    brambleton::Character* Character = nullptr;
};

/// Sent only on the victim's own peer.
struct PlayerKilledEvent {
    brambleton::Player* Player = nullptr;
    std::string Cause;
};

struct CoinPickupEvent {
    bool PickedUp = false;  ///< False when the coin is dropped.
};

struct LocalPlayerAddedEvent {
    Player* NewPlayer = nullptr;
};

struct LocalPlayerRemovedEvent {
    Player* RemovedPlayer = nullptr;
};

/// The device's first signed-in user is gone.
struct DrivingPlayerRemovedEvent {
    std::string abortReason;
};

/// For platforms that can sign a user out in mid-game; ours never sends it.
struct PlatformPlayerRemovedEvent {
    Player* RemovedPlayer = nullptr;
};

struct ControllerConnectionEvent {
    bool Connected = false;
    brambleton::Player* Player = nullptr;
};

}  // namespace brambleton
