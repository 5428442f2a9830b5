#pragma once

#include <memory>
#include <vector>

#include "game/core/players/player.h"

namespace brambleton {

/// The seats of the people playing on this device. Joining and leaving are announced on the event bus.
///
/// A `Player` stays valid for the whole run, also after it has left its seat.
class PlayerManager {
public:
    static PlayerManager& GetInstance();

    /// Takes the lowest free seat; null when all are taken.
    Player* AddPlayer(Ref<Controller> control);

    /// Null for an empty seat, and with a warning for a number that is no seat.
    Player* GetPlayer(int number) const;

    /// Frees the seat and returns who had it. Resetting the player is left to the caller.
    Player* RemovePlayer(int number);
    void ClearAllPlayers();

    /// One entry for each seat, null where it is empty.
    const std::vector<Player*>& Players() const { return playerList; }

    /// Only the taken seats, in order. A snapshot, so players may leave during a walk.
    std::vector<Player*> SeatedPlayers() const;
    int NumPlayers() const;

    void SetFirstLogin() { FirstUserLoggedIn = true; }
    void ClearFirstLogin(bool sendDrivingPlayerRemovedEvent);

    static inline int maxPlayers = 4;
    bool FirstUserLoggedIn = false;

private:
    PlayerManager();

    void Unseat(Player& player);

    std::vector<Player*> playerList;
    std::vector<std::unique_ptr<Player>> everJoined;
};

}  // namespace brambleton
