/*
 * Groups the controller's entry points for a departing lobby player; RpcRemovePlayer hands its
 * index to REMOTE_CALL first.
 */
#include "engine/net/net_call.h"
#include "engine/system/pending.h"
#include "game/lobby/level_select_controller.h"

namespace brambleton {

void LevelSelectController::OnLobbyPlayerObjectDestroyed(LobbyPlayer& /*lobbyPl*/) {
    Pending();
}

void LevelSelectController::RpcRemovePlayer(int index) {
    REMOTE_CALL(RpcRemovePlayer, index);
    Pending();
}

}  // namespace brambleton
