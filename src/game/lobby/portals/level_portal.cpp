#include "game/lobby/portals/level_portal.h"

#include "engine/net/net_call.h"
#include "engine/net/synced_state.h"
#include "engine/system/pending.h"

namespace brambleton {

REGISTER_COMPONENT(LevelPortal);

void LevelPortal::Describe(Fields& /*fields*/) {
    Pending();
}

void LevelPortal::DescribeSynced(SyncedState& state) {
    state.Add(levelHasUnlock);
}

void LevelPortal::handleEvent(const GameEvent& /*event*/) {
    Pending();
}

void LevelPortal::StartCountDown() {
    Pending();
}

void LevelPortal::ExitCountDown() {
    Pending();
}

void LevelPortal::highLightPortal() {
    Pending();
}

void LevelPortal::neutralLightPortal() {
    Pending();
}

void LevelPortal::LowlightPortal() {
    Pending();
}

void LevelPortal::LockVotes() {
    Pending();
}

void LevelPortal::turnOffAnArrow() {
    Pending();
}

void LevelPortal::ClearTempDisabled() {
    Pending();
}

void LevelPortal::SetLocked(bool value) {
    locked = value;
    Pending();
}

bool LevelPortal::LevelIsNew() const {
    Pending();
    return false;
}

bool LevelPortal::IsCharacterVoting(const Character& /*character*/) const {
    Pending();
    return false;
}

void LevelPortal::OnStart() {
    Pending();
}

void LevelPortal::OnDestroy() {
    Pending();
}

void LevelPortal::OnUpdate() {
    Pending();
}

void LevelPortal::OnStep() {
    Pending();
}

void LevelPortal::OnTriggerStay(Collider& /*other*/) {
    Pending();
}

void LevelPortal::OnTriggerExit(Collider& /*other*/) {
    Pending();
}

void LevelPortal::ChangeListener(bool /*adding*/) {
    Pending();
}

void LevelPortal::RpcStartCountDown() {
    REMOTE_CALL(RpcStartCountDown);
    Pending();
}

void LevelPortal::RpcExitCountDown() {
    REMOTE_CALL(RpcExitCountDown);
    Pending();
}

void LevelPortal::RpcHighLightPortal() {
    REMOTE_CALL(RpcHighLightPortal);
    Pending();
}

void LevelPortal::RpcNeutralLightPortal() {
    REMOTE_CALL(RpcNeutralLightPortal);
    Pending();
}

void LevelPortal::RpcLowlightPortal() {
    REMOTE_CALL(RpcLowlightPortal);
    Pending();
}

void LevelPortal::SetLight(int /*value*/) {
    Pending();
}

Ref<VoteArrow> LevelPortal::ChooseArrow(const Character& /*character*/) const {
    Pending();
    return nullptr;
}

void LevelPortal::Withdraw(Character& /*character*/, VoteArrow& /*arrow*/) {
    Pending();
}

void LevelPortal::SendVote(const Character& /*character*/, bool /*voting*/) const {
    Pending();
}

}  // namespace brambleton
