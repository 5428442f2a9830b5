#include "engine/system/pending.h"
#include "game/lobby/level_select_controller.h"

namespace brambleton {

void LevelSelectController::checkForAvailableUnlocks() {
    Pending();
}

bool LevelSelectController::CheckCharacterUnlockInLevel(LevelName /*targetLevel*/, Animals /*animal*/) const {
    Pending();
    return false;
}

void LevelSelectController::SetUnlockForPlayer(LobbyPlayer& /*lobbyPl*/, LevelName /*targetLevel*/) {
    Pending();
}

void LevelSelectController::RemoveUnlocksWithNoPlayer() {
    Pending();
}

void LevelSelectController::SendUnlockMessageFromClient(LobbyPlayer& /*lobbyPl*/, LevelName /*targetLevel*/) {
    Pending();
}

void LevelSelectController::setClientCharacterUnlocks() {
    Pending();
}

bool LevelSelectController::HasRegularPortalTo(LevelName /*level*/) const {
    Pending();
    return false;
}

Ref<LevelPortal> LevelSelectController::FirstRegularPortalTo(LevelName /*level*/) const {
    Pending();
    return nullptr;
}

}  // namespace brambleton
