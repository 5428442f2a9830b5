/*
 * Deactivates its object once, at start, and leaves it alone when there is no session.
 */
#include "game/net/disable_on_client.h"

#include "game/net/lobby_manager.h"

namespace brambleton {

REGISTER_COMPONENT(DisableOnClient);

void DisableOnClient::OnStart() {
    const LobbyManager* session = LobbyManager::instance();
    if (session && !session->IsHost()) GetObject().SetActive(false);
}

}  // namespace brambleton
