/*
 * Defines the lobby's vote, count-down and camera-target methods of LevelSelectController. Each
 * body calls Pending(), and those with a result then return a neutral value: 0, false, a null
 * portal, or a Routine that finishes at once. The methods that begin with Rpc put REMOTE_CALL
 * ahead of the rest of the body and hand it their own name and parameters. No method here reads or
 * changes a field of the controller.
 */
#include "engine/net/net_call.h"
#include "engine/system/pending.h"
#include "game/lobby/level_select_controller.h"

namespace brambleton {

void LevelSelectController::UpdateStartView() {
    Pending();
}

void LevelSelectController::UpdateLobbyRecord() {
    Pending();
}

void LevelSelectController::UpdateStartMachine() {
    Pending();
}

int LevelSelectController::PlayersInPlay() const {
    Pending();
    return 0;
}

int LevelSelectController::FilledSlots() const {
    Pending();
    return 0;
}

int LevelSelectController::CouchSeats() const {
    Pending();
    return 0;
}

void LevelSelectController::UpdateForcedStart(int /*inPlay*/) {
    Pending();
}

bool LevelSelectController::StartConditionHolds(int /*inPlay*/) const {
    Pending();
    return false;
}

void LevelSelectController::BeginCountDown() {
    Pending();
}

void LevelSelectController::CallOffCountDown() {
    Pending();
}

void LevelSelectController::LockVotes() {
    Pending();
}

bool LevelSelectController::SeveralPortalsInContention() const {
    Pending();
    return false;
}

// The co_return makes this a coroutine, as it does RemoveArrows. Without a co_ keyword it would be
// a plain function that ends without returning its Routine.
Routine LevelSelectController::FlashLights() {
    Pending();
    co_return;
}

Routine LevelSelectController::RemoveArrows() {
    Pending();
    co_return;
}

void LevelSelectController::SendLobbyVoting(bool /*voteStarted*/) const {
    Pending();
}

void LevelSelectController::RpcLockVotes() {
    REMOTE_CALL(RpcLockVotes);
    Pending();
}

// REMOTE_CALL takes the parameters in declared order, so a change to the signature has to be
// repeated in that line, here and in the other Rpc methods.
void LevelSelectController::RpcTurnOffArrow(PortalID targetPortalID) {
    REMOTE_CALL(RpcTurnOffArrow, targetPortalID);
    Pending();
}

void LevelSelectController::RpcRemoveCameraTargetLevelPortal(PortalID targetPortalID) {
    REMOTE_CALL(RpcRemoveCameraTargetLevelPortal, targetPortalID);
    Pending();
}

void LevelSelectController::RpcAddCameraTargetLevelPortal(PortalID targetPortalID) {
    REMOTE_CALL(RpcAddCameraTargetLevelPortal, targetPortalID);
    Pending();
}

void LevelSelectController::RpcClearCameraTransformTargets() {
    REMOTE_CALL(RpcClearCameraTransformTargets);
    Pending();
}

void LevelSelectController::RpcStartCountDown(int countFrom, countDownStart::TimerMessage message) {
    REMOTE_CALL(RpcStartCountDown, countFrom, message);
    Pending();
}

void LevelSelectController::RpcCountDownHide() {
    REMOTE_CALL(RpcCountDownHide);
    Pending();
}

void LevelSelectController::RpcPlaySound(const std::string& sound) {
    REMOTE_CALL(RpcPlaySound, sound);
    Pending();
}

Ref<LevelPortal> LevelSelectController::FindPortal(PortalID /*id*/) const {
    Pending();
    return nullptr;
}

}  // namespace brambleton
