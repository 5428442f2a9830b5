/*
 * Ties a local player to its controller and to the objects that receive its input. Each setter
 * detaches the old object, stores the new pointer and attaches the new object, touching the
 * objects only while a controller is set. Reset works through these same setters, so their
 * detaching steps run there too.
 */
#include "game/core/player.h"

#include "game/character/character.h"
#include "game/cursors/cursor.h"
#include "game/input/controller.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {

void Player::SetPlayerCharacter(Character* newCharacter) {
    // Must run before the pointer is overwritten, or the old character would keep receiving input
    // and pointing at this player.
    if (character && controller) {
        character->PlayerNumber = 0;
        controller->RemoveReceiver(character);
        character->LocalPlayer = nullptr;
    }
    character = newCharacter;
    if (character && controller) {
        character->PlayerNumber = Number;
        controller->AddReceiver(character);
        character->LocalPlayer = this;
    }
}

void Player::SetPlayerCursor(Cursor* newCursor) {
    if (cursor && controller) {
        cursor->localNumber = 0;
        controller->RemoveReceiver(cursor);
    }
    cursor = newCursor;
    if (cursor && controller) {
        cursor->localNumber = Number;
        controller->AddReceiver(cursor);
    }
}

void Player::SetUseController(Controller* newController) {
    // The old controller must let go of the character and cursor first, or both controllers would
    // drive them.
    if (controller) {
        if (character) controller->RemoveReceiver(character);
        if (cursor) controller->RemoveReceiver(cursor);
    }
    controller = newController;
    if (controller) {
        controller->Connect(this);
        if (character) controller->AddReceiver(character);
        if (cursor) controller->AddReceiver(cursor);
    }
}

void Player::SetAssociatedLobbyPlayer(LobbyPlayer* newLobbyPlayer) {
    if (lobbyPlayer && controller) {
        lobbyPlayer->LocalPlayer = nullptr;
        controller->RemoveReceiver(lobbyPlayer);
    }
    lobbyPlayer = newLobbyPlayer;
    if (lobbyPlayer && controller) {
        lobbyPlayer->LocalPlayer = this;
        controller->AddReceiver(lobbyPlayer);
    }
}

void Player::SetAssociatedGamePlayer(GamePlayer* newGamePlayer) {
    // Only the back pointer is kept in step here; a game player is not registered as a receiver.
    if (gamePlayer && controller) gamePlayer->LocalPlayer = nullptr;
    gamePlayer = newGamePlayer;
    if (gamePlayer && controller) gamePlayer->LocalPlayer = this;
}

void Player::Reset(bool full) {
    // The four links are cleared while the controller is still set, since the setters skip
    // detaching without one.
    SetAssociatedGamePlayer(nullptr);
    SetAssociatedLobbyPlayer(nullptr);
    SetPlayerCharacter(nullptr);
    SetPlayerCursor(nullptr);
    Connected = false;
    HotseatPlayer = false;
    // A partial reset keeps the controller, so objects set later are attached to it at once.
    if (!full) return;

    // Comes before SetUseController, which drops the pointer needed for this call.
    if (controller) controller->Reset();
    SetUseController(nullptr);
}

}  // namespace brambleton
