/*
 * Registers the treehouse controller as a component, lists the state it syncs between peers, and
 * holds the entry points for the tree's growth state and the start view. A growth request enters
 * through CallCmdSetTreehouseGrowState, which passes its number on to the Cmd function. The Cmd
 * and Rpc functions begin with their network macro, ahead of the rest of the body.
 */
#include "game/lobby/level_select_controller.h"

#include "engine/net/net_call.h"
#include "engine/net/synced_state.h"
#include "engine/system/pending.h"

namespace brambleton {

REGISTER_COMPONENT(LevelSelectController);

void LevelSelectController::Describe(Fields& /*fields*/) {
    Pending();
}

void LevelSelectController::DescribeSynced(SyncedState& state) {
    // unlockedCharacters is a bit mask with one bit per animal; setClientCharacterUnlocks reads it
    // to enable or disable the characters at the start points.
    state.Add(treehouseState, unlockedCharacters, HostIsLoaded);
}

void LevelSelectController::OnCreate() {
    Pending();
}

void LevelSelectController::OnStart() {
    Pending();
}

void LevelSelectController::OnUpdate() {
    Pending();
}

void LevelSelectController::OnDestroy() {
    Pending();
}

void LevelSelectController::ChangeListener(bool /*adding*/) {
    Pending();
}

void LevelSelectController::UpdateDebugKeys() {
    Pending();
}

void LevelSelectController::GetFreeFormCamEnabled() {
    Pending();
}

void LevelSelectController::CallCmdSetTreehouseGrowState(int newtreehouseState) {
    CmdSetTreehouseGrowState(newtreehouseState);
}

void LevelSelectController::CmdSetTreehouseGrowState(int newtreehouseState) {
    // The macro gets the function's own name and its argument, so a rename or an added parameter
    // has to be carried into this line too.
    COMMAND(CmdSetTreehouseGrowState, newtreehouseState);
    Pending();
}

void LevelSelectController::RpcSetTreeHouseGrowState(int newtreehouseState) {
    REMOTE_CALL(RpcSetTreeHouseGrowState, newtreehouseState);
    Pending();
}

void LevelSelectController::RpcAddStartView() {
    REMOTE_CALL(RpcAddStartView);
    Pending();
}

void LevelSelectController::RpcRemoveStartView() {
    REMOTE_CALL(RpcRemoveStartView);
    Pending();
}

void LevelSelectController::GotoCreditCameraMode() {
    Pending();
}

void LevelSelectController::GotoRegularCameraBounds() {
    Pending();
}

Ref<playerJoinIndicator> LevelSelectController::IndicatorAt(int /*index*/) const {
    Pending();
    return nullptr;
}

Object* LevelSelectController::CursorSpawnPointAt(int /*index*/) const {
    Pending();
    return nullptr;
}

Object* LevelSelectController::UndergroundPositionAt(int /*index*/) const {
    Pending();
    return nullptr;
}

}  // namespace brambleton
