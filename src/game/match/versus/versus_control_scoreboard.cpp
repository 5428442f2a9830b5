#include "engine/system/pending.h"
#include "game/core/rules/game_settings.h"
#include "game/match/scoring/score_keeper.h"
#include "game/match/versus/versus_control.h"

namespace brambleton {

int VersusControl::maxScore() const {
    const int target = GameSettings::GetInstance().MaxScore();
    return lastRoundsMode && lastRoundsToGo <= 1 ? std::min(target, currentWinningScore()) : target;
}

int VersusControl::currentWinningScore() const {
    int best = 0;
    for (GamePlayer* player : QueuedPlayers()) best = std::max(best, ScoreKeeper::Instance().GetPlayerTotal(player));
    return best;
}

std::vector<int> VersusControl::Scores() const {
    Pending();
    return {};
}

int VersusControl::GetRank(int /*networkNumber*/) const {
    Pending();
    return 0;
}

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
