/*
 * Groups the steps around leaving the treehouse, whether into a level or back to the main menu.
 * The calls that tell peers of the game mode, the next level and the music pass their argument to
 * REMOTE_CALL before the rest of their body.
 */
#include "engine/net/net_call.h"
#include "engine/system/pending.h"
#include "game/lobby/level_select_controller.h"

namespace brambleton {

void LevelSelectController::LaunchLevel(LevelPortal& /*portal*/) {
    Pending();
}

void LevelSelectController::DisableEveryoneForLaunch() {
    Pending();
}

void LevelSelectController::RemovePlayersWithoutAnimal() {
    Pending();
}

void LevelSelectController::RememberCustomPortals() {
    Pending();
}

LevelSelectController::PlayedSnapshotInfo LevelSelectController::DescribeLevelOf(LevelPortal& /*portal*/) const {
    Pending();
    return {};
}

LevelName LevelSelectController::ChooseRandomLevel() {
    Pending();
    return LevelName::FARM;
}

void LevelSelectController::MemorizeLastLobbyPreset() {
    Pending();
}

// Drops the ruleset copy that the controller holds, leaving lastLobbyRulesetCopy empty.
void LevelSelectController::ClearLastLobbyRulesetCopy() {
    lastLobbyRulesetCopy.reset();
}

void LevelSelectController::RpcSetGameMode(GameMode gameMode) {
    REMOTE_CALL(RpcSetGameMode, gameMode);
    Pending();
}

void LevelSelectController::RpcSetNextLevel(const PlayedSnapshotInfo& nextLevelInfo) {
    REMOTE_CALL(RpcSetNextLevel, nextLevelInfo);
    Pending();
}

void LevelSelectController::RpcPlayMusic(const std::string& music) {
    REMOTE_CALL(RpcPlayMusic, music);
    Pending();
}

// The string and the optional reason are taken by value because this is a coroutine: its frame
// keeps its own copies, so a caller may pass temporaries that are gone by the time the routine
// resumes.
Routine LevelSelectController::FadeToLevel(std::string /*level*/, bool /*local*/,
                                           std::optional<std::string> /*abortReason*/) {
    Pending();
    co_return;
}

void LevelSelectController::TransitionToMainMenu(std::optional<std::string> /*abortReason*/) {
    Pending();
}

Routine LevelSelectController::BackToMainMenuInASecond(std::optional<std::string> /*abortReason*/) {
    Pending();
    co_return;
}

void LevelSelectController::BackToMainMenu(std::optional<std::string> /*abortReason*/) {
    Pending();
}

void LevelSelectController::CleanupForLoad() {
    Pending();
}

void LevelSelectController::StopReceivingInput() {
    Pending();
}

}  // namespace brambleton
