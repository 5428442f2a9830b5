/*
 * Gathers the controller's reactions to game events, lobby changes and network messages.
 * handleEvent takes the general GameEvent, while its neighbours take a specific event, a message
 * or plain arguments.
 */
#include "engine/system/pending.h"
#include "game/lobby/level_select_controller.h"

namespace brambleton {

void LevelSelectController::handleEvent(const GameEvent& /*event*/) {
    Pending();
}

void LevelSelectController::OnGameModeSet(const GameModeSetEvent& /*event*/) {
    Pending();
}

void LevelSelectController::OnResetData() {
    Pending();
}

void LevelSelectController::UnlockStartPointAnimals(bool /*onlyUnlocked*/) {
    Pending();
}

void LevelSelectController::MakeOneUnlock() {
    Pending();
}

void LevelSelectController::OnCharacterVoteEvent(const GameEvent& /*event*/) {
    Pending();
}

void LevelSelectController::OnLobbyPlayerCreated(Object* /*lobbyPlayerObj*/) {
    Pending();
}

// The player is named by network number here, the same key that FindLobbyPlayer searches by.
void LevelSelectController::OnLobbyPlayerRemoved(int /*networkNumber*/) {
    Pending();
}

void LevelSelectController::OnClientDisconnected(NetConnection& /*connection*/) {
    Pending();
}

void LevelSelectController::OnLobbyCursorCreated(Object* /*lobbyCursorObj*/) {
    Pending();
}

void LevelSelectController::OnLocalPlayerRemoved() {
    Pending();
}

void LevelSelectController::OnNetworkMessage(const NetworkMessageReceivedEvent& /*event*/) {
    Pending();
}

// This message type is what SendUnlockMessageFromClient sends to the host, carrying a player's
// network number and the level whose portal has the unlock.
void LevelSelectController::OnPortalHasUnlock(const MsgPortalHasUnlock& /*message*/) {
    Pending();
}

void LevelSelectController::OnClientLoadedTreehouse(const MsgClientLoadedTreehouse& /*message*/) {
    Pending();
}

void LevelSelectController::SendAllRules(LobbyPlayer& /*lobbyPl*/) {
    Pending();
}

}  // namespace brambleton
