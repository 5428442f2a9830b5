#pragma once

#include <array>
#include <vector>

#include "engine/scene/objects/component.h"
#include "engine/system/containers.h"
#include "engine/system/math/math.h"

namespace brambleton {

class Character;
class Controller;
class Player;

/// The couch of an offline treehouse, where players who share one controller take their seats, ready to play. It
/// knows which players share each controller; the lobby decides when they come and go. Online it is hidden and full.
class HotSeat : public Component {
public:
    struct Seat {
        Vec3 position{};
        bool occupied = false;
        Ref<Character> character;
    };

    /// The most players that one controller can serve.
    static constexpr int SlotsPerController = 4;
    using ControllerSlots = std::array<Ref<Player>, SlotsPerController>;

    void Describe(Fields& fields) override;

    /// 0 before the couch has started.
    int GetSeatsTaken() const;
    bool IsSeatAvailable() const;
    bool CharacterAtCouch(const Character& character) const;
    bool PlayerSitting(const Player& player) const;

    /// Seats the player's animal and lists the player under its controller. Does nothing while hidden, or full.
    void SitPlayer(Player& player);
    void UnsitPlayer(Player& player);

    int PlayersWithController(const Controller& controller) const;
    /// In slot order.
    std::vector<Player*> GetAllPlayersWithController(const Controller& controller) const;
    /// The one in the highest slot that still plays with `controller`.
    Player* GetLastPlayerWithController(const Controller& controller) const;

    bool Hidden() const { return hidden; }

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    bool StillAtCouch(const Character& character) const;

    void SetHidden(bool hide);
    const ControllerSlots* SlotsOf(const Controller& controller) const;
    /// The player's animal, or in the treehouse the one its lobby player holds.
    static Character* CharacterOf(const Player& player);
    static void PutOnSortingLayer(Character& character, std::string_view layer);

    std::vector<Vec3> SeatPositions;  ///< In the couch's own space.
    std::vector<Seat> seats;
    OrderedMap<Ref<Controller>, ControllerSlots> playerControlMap;
    std::vector<Ref<Character>> charactersAtCouch;
    bool hidden = false;
};

}  // namespace brambleton
