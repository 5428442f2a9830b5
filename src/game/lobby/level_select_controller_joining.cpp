/*
 * Groups the controller's input handling and the steps by which a local player joins, from a
 * Controller to a LobbyPlayer with its indicator, rule book and messages. The joining calls take
 * the controller by reference, so they need one that exists.
 */
#include "engine/system/pending.h"
#include "game/lobby/level_select_controller.h"

namespace brambleton {

void LevelSelectController::ReceiveEvent(InputEvent& /*event*/) {
    Pending();
}

bool LevelSelectController::ReceiveWhileComputerIsActive(const InputEvent& /*event*/) {
    Pending();
    return false;
}

bool LevelSelectController::canAddPlayerForController(const Controller& /*controller*/) const {
    Pending();
    return true;
}

void LevelSelectController::TryAddLocalPlayer(Controller& /*sender*/) {
    Pending();
}

void LevelSelectController::AddLocalPlayer(Controller& /*sender*/) {
    Pending();
}

void LevelSelectController::JoinCouch(int /*slot*/, LobbyPlayer& /*lobbyPl*/, Controller& /*sender*/) {
    Pending();
}

void LevelSelectController::ToggleRuleBook(LobbyPlayer& /*lobbyPl*/, Controller& /*sender*/) {
    Pending();
}

int LevelSelectController::playersLeft() const {
    Pending();
    return 0;
}

bool LevelSelectController::AnyPlayerInMenuNotProp() const {
    Pending();
    return false;
}

void LevelSelectController::OpenLegacyRulebook(bool /*gotoRules*/) {
    Pending();
}

void LevelSelectController::ShowHotseatMessageForPlayer(LobbyPlayer& /*lobbyPl*/) {
    Pending();
}

void LevelSelectController::setupController(LobbyPlayer& /*lobbyPl*/) {
    Pending();
}

void LevelSelectController::UpdatePlayerIndicatorToPlayerState(LobbyPlayer& /*lobbyPlayer*/) {
    Pending();
}

// This is a coroutine, so its parameter is a Ref taken by value: the copy lives in the coroutine's
// frame and stays valid after the caller has returned, which a reference to a caller's local would
// not.
Routine LevelSelectController::GrabGSIDForPlayer(Ref<LobbyPlayer> /*lobbyPlayer*/) {
    Pending();
    co_return;
}

Routine LevelSelectController::GetAssosiatedLobbyPlayers(Ref<Player> /*player*/) {
    Pending();
    co_return;
}

}  // namespace brambleton
