#include "engine/system/pending.h"
#include "game/match/versus/versus_control.h"

namespace brambleton {

bool VersusControl::IsRunClockTripped() const {
    Pending();
    return false;
}

void VersusControl::OnRunTimerLimitReached() {
    Pending();
}

void VersusControl::ToPlayMode() {
    Pending();
}

void VersusControl::DoPlayMode() {
    Pending();
}

Routine VersusControl::waitForCharacters() {
    Pending();
    co_return;
}

void VersusControl::CheckAgonyTimeLimit() {
    Pending();
}

void VersusControl::RpcRunTimerHit() {
    Pending();
}

void VersusControl::RpcTriggerAgonyRunTimer(float /*time*/) {
    Pending();
}

void VersusControl::RpcIncrementCharacterSuccess(int /*characterSpriteNumber*/) {
    Pending();
}

void VersusControl::RpcIncrementCharacterWins(int /*characterSpriteNumber*/) {
    Pending();
}

void VersusControl::RpcBackToBasicAchievement(int /*networkNumber*/) {
    Pending();
}

}  // namespace brambleton
