/*
 * Makes a local lobby and reports it created, then joined, within one call and without waiting for
 * an answer.
 */
#include "game/online/matchmaking/console/xbox_matchmaker.h"

#include "game/online/matchmaking/local_lobby.h"

namespace brambleton {

REGISTER_COMPONENT(XboxMatchmaker);

void XboxMatchmaker::CreateLobby() {
    RelayMatchmaker::CreateLobby();
    startingLobby = true;
    CurrentLobby = std::make_shared<LocalLobby>();
    onLobbyCreated(true);
    onLobbyJoined(true);
}

}  // namespace brambleton
