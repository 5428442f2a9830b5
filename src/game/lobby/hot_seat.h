#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

class Character;
class Controller;
class Player;

/// The couch, where a second player shares a controller with the first.
class HotSeat : public Component {
public:
    int GetSeatsTaken() const {
        Pending();
        return 0;
    }
    /// False while the couch is hidden, as in every online game.
    bool IsSeatAvailable() const {
        Pending();
        return false;
    }
    bool CharacterAtCouch(const Character&) const {
        Pending();
        return false;
    }
    bool PlayerSitting(const Player&) const {
        Pending();
        return false;
    }
    void SitPlayer(Player&) { Pending(); }
    void UnsitPlayer(Player&) { Pending(); }
    int PlayersWithController(const Controller&) const {
        Pending();
        return 0;
    }
    std::vector<Player*> GetAllPlayersWithController(const Controller&) const {
        Pending();
        return {};
    }
};

}  // namespace brambleton
