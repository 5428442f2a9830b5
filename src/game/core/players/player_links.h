#pragma once

#include <optional>

#include "game/core/types/animals.h"
#include "game/core/util/installed.h"

namespace brambleton {

class Character;
class Controller;
class Cursor;
class GamePlayer;
class LobbyPlayer;
class Player;

/// How a local player takes hold of what acts for it: the controller, the character, the cursor and the players of
/// the session, all of which live in layers above this one. The game installs one as the program starts.
class PlayerLinks : public Installed<PlayerLinks> {
public:
    /// Gives `player`'s seat to what acts for it and makes it hear `controller`; a null player takes both back.
    virtual void Bind(Character& character, Controller& controller, Player* player) = 0;
    virtual void Bind(Cursor& cursor, Controller& controller, Player* player) = 0;
    virtual void Bind(LobbyPlayer& lobbyPlayer, Controller& controller, Player* player) = 0;
    virtual void Bind(GamePlayer& gamePlayer, Player* player) = 0;

    /// Adds a receiver to the controller, or takes it away, leaving its seat as it is.
    virtual void Listen(Controller& controller, Character& character, bool listening) = 0;
    virtual void Listen(Controller& controller, Cursor& cursor, bool listening) = 0;

    /// The controller now serves `player`.
    virtual void Connect(Controller& controller, Player& player) = 0;
    virtual void Reset(Controller& controller) = 0;

    /// The animal of the lobby player's character, while it has one.
    virtual std::optional<Animals> AnimalOf(const LobbyPlayer& lobbyPlayer) const = 0;

    /// A player has left its seat: its friends no longer see what it was doing.
    virtual void SeatFreed(Player& player) = 0;

    /// The next scene shows no prompt for a lost controller of this seat.
    virtual void DropControllerPrompt(int playerNumber) = 0;

    /// Every seat is free: no controller is the main one, and no prompt waits for a lost one.
    virtual void ForgetControllers() = 0;

protected:
    ~PlayerLinks() = default;
};

}  // namespace brambleton
