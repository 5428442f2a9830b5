/*
 * Groups the controller's start-up steps, many of them routines that can wait. Code that needs the
 * rule book hands its work to ExecuteOnRuleBookInitialized instead of testing for the book itself.
 */
#include "engine/system/pending.h"
#include "game/lobby/level_select_controller.h"

namespace brambleton {

// Runs the action at once, before returning, if the rule book is ready; otherwise stores it behind
// those already queued. A caller must therefore cope with both cases, and whatever the action
// captures has to stay valid until it runs.
void LevelSelectController::ExecuteOnRuleBookInitialized(std::function<void()> action) {
    if (GameRuleBookInitialized) return action();
    onRuleBookInitialized.push_back(std::move(action));
}

Routine LevelSelectController::WaitForInitialization() {
    Pending();
    co_return;
}

Routine LevelSelectController::WaitForRelay() {
    Pending();
    co_return;
}

Routine LevelSelectController::WaitForHostToLoad() {
    Pending();
    co_return;
}

void LevelSelectController::OnServerAddressReport() {
    connectedToMasterRelay = true;
}

void LevelSelectController::SpawnRuleBook() {
    Pending();
}

Routine LevelSelectController::DoSpawnRuleBook() {
    Pending();
    co_return;
}

void LevelSelectController::setupLobby() {
    Pending();
}

void LevelSelectController::SetUpLobbyPlayer(LobbyPlayer& /*lobbyPl*/) {
    Pending();
}

void LevelSelectController::ShowUnlockedAnimals() {
    Pending();
}

void LevelSelectController::RestoreLobbyRules() {
    Pending();
}

void LevelSelectController::SetupLobbyAfterWait() {
    Pending();
}

void LevelSelectController::FrameAnimalsInPlay() {
    Pending();
}

void LevelSelectController::SetUpEmotes() {
    Pending();
}

Routine LevelSelectController::WaitForStableFramerate() {
    Pending();
    co_return;
}

}  // namespace brambleton
