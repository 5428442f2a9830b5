#include "engine/system/pending.h"
#include "game/match/versus/versus_control.h"

namespace brambleton {

void VersusControl::ToSuddenDeath() {
    Pending();
}

void VersusControl::DoSuddenDeath() {
    Pending();
}

void VersusControl::SetupEnd() {
    Pending();
}

void VersusControl::DoEnd() {
    Pending();
}

void VersusControl::sendEndAnalytics() {
    Pending();
}

void VersusControl::DrawDebug() {
    Pending();
}

void VersusControl::CleanUpSceneForLoad() {
    Pending();
}

Routine VersusControl::resetPlayerCharacter(Ref<Character> /*character*/) {
    Pending();
    co_return;
}

void VersusControl::RpcSetCountdown(float /*time*/) {
    Pending();
}

void VersusControl::RpcSetWinner(Object* /*winnerObject*/) {
    Pending();
}

Routine VersusControl::waitForWinnerSet() {
    Pending();
    co_return;
}

}  // namespace brambleton
