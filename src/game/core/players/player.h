#pragma once

#include "engine/scene/objects/ref.h"
#include "game/core/types/game_phase.h"

namespace brambleton {

class Character;
class Controller;
class Cursor;
class GamePlayer;
class LobbyPlayer;

/// One person playing on this device, and everything that acts for them.
///
/// The setters keep the controller's receivers and the links back to this player in step, but only while there is a
/// controller: without one they just store.
class Player : public Tracked {
public:
    explicit Player(int number) : Number(number) {}

    Ref<Character> PlayerCharacter() const { return character; }
    void SetPlayerCharacter(Ref<Character> newCharacter);

    Ref<Cursor> PlayerCursor() const { return cursor; }
    void SetPlayerCursor(Ref<Cursor> newCursor);

    /// The character and the cursor move over to a new controller; the lobby player does not.
    Ref<Controller> UseController() const { return controller; }
    void SetUseController(Ref<Controller> newController);

    Ref<LobbyPlayer> AssociatedLobbyPlayer() const { return lobbyPlayer; }
    void SetAssociatedLobbyPlayer(Ref<LobbyPlayer> newLobbyPlayer);

    Ref<GamePlayer> AssociatedGamePlayer() const { return gamePlayer; }
    void SetAssociatedGamePlayer(Ref<GamePlayer> newGamePlayer);

    /// Lets go of everything but the controller; with `full` it resets that and lets go of it too.
    void Reset(bool full);

    const int Number;  ///< The seat on this device, 1 to 4.

    GamePhase FreeplayPhase = GamePhase::NONE;
    bool HotseatPlayer = false;  ///< Shares the controller of a player on the couch.
    bool LoggedOut = false;      ///< Its game player was removed from the session.
    bool Connected = false;      ///< It has a lobby player in the session.

private:
    Ref<Character> character;
    Ref<Cursor> cursor;
    Ref<Controller> controller;
    Ref<LobbyPlayer> lobbyPlayer;
    Ref<GamePlayer> gamePlayer;
};

}  // namespace brambleton
