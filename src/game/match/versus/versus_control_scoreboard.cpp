#include "engine/system/pending.h"
#include "game/match/versus/versus_control.h"

namespace brambleton {

void VersusControl::ShowScoreboard() {
    Pending();
}

void VersusControl::AfterScoreBoard() {
    Pending();
}

void VersusControl::resetTurnOrders() {
    Pending();
}

void VersusControl::ChoosePostPlayPhase() {
    Pending();
}

Routine VersusControl::AfterScoreBoardRoutine() {
    Pending();
    co_return;
}

void VersusControl::RpcShowScoreboard(float /*showScoreTime*/, bool /*checkStreaks*/, bool /*clearPoints*/) {
    Pending();
}

void VersusControl::RpcShowScorecardMessage(bool /*allWin*/, bool /*noWin*/, bool /*anyPoints*/, bool /*coinPoints*/,
                                            bool /*racePoints*/) {
    Pending();
}

void VersusControl::RpcShowLastTurnMessage(int /*numberRemaining*/) {
    Pending();
}

void VersusControl::RpcHideLastTurnMessage() {
    Pending();
}

}  // namespace brambleton
