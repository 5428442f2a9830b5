#include "engine/system/pending.h"
#include "game/lobby/level_select/level_select_controller.h"

namespace brambleton {

void LevelSelectController::RestoreCustomPortalInfo() {
    Pending();
}

void LevelSelectController::SendCustomPortalStatus(LobbyPlayer& /*lobbyPl*/) {
    Pending();
}

}  // namespace brambleton
