/*
 * Stamps the platform on the current lobby, if there is one, before the back-end matchmaker
 * handles the creation.
 */
#include "game/online/matchmaking/console/switch_matchmaker.h"

namespace brambleton {

REGISTER_COMPONENT(SwitchMatchmaker);

void SwitchMatchmaker::onLobbyCreated(bool success) {
    if (CurrentLobby) CurrentLobby->SetLobbyPlatform(MatchmakingLobby::LobbyPlatform::SWITCH);
    GamesparksMatchmaker::onLobbyCreated(success);
}

}  // namespace brambleton
