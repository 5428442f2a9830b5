/*
 * Closes a round on the scoreboard, decides what comes next and works out when the last rounds
 * begin. RpcShowScoreboard tallies the new points, and the side with authority then picks another
 * placing phase, a sudden death or the end of the match. After the board, AfterScoreBoardRoutine
 * passes the last-rounds fields through one of two pure functions and stores the result. Those
 * fields feed back into maxScore, which lowers the winning target in the last round, so the tally,
 * the phase choice and the last-rounds update must keep this order.
 */
#include <algorithm>
#include <cmath>

#include "engine/net/net_call.h"
#include "engine/system/log.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/hud/banners/round_banners.h"
#include "game/hud/scoreboards/graph_score_board.h"
#include "game/match/run_timer.h"
#include "game/match/scoring/score_keeper.h"
#include "game/match/versus/versus_control.h"
#include "game/match/versus/versus_rules.h"
#include "game/net/players/game_player.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/stage/effects/smoke_pool.h"

namespace brambleton {
namespace {

constexpr float SuddenDeathSeconds = 60;
constexpr float PuffScale = 0.5f;

int TotalOf(GamePlayer* player) {
    return ScoreKeeper::Instance().GetPlayerTotal(player);
}

}  // namespace

// Last rounds by round count. With 20 rounds and 5 last rounds, nothing changes before round 15;
// round 15 sets toGo to 5, and each later call takes one off, so round 19 leaves 1. If the last
// rounds would cover the whole match, toGo is what remains instead: 2 after round 1 of 3.
VersusRules::LastRounds VersusRules::AfterRound(LastRounds state, int roundNumber, int maxRounds, int numLastRounds) {
    if (roundNumber < maxRounds - numLastRounds) return state;
    if (state.mode) {
        --state.toGo;
    } else {
        state.mode = true;
        state.toGo = numLastRounds < maxRounds ? numLastRounds : std::max(maxRounds - roundNumber, 0);
    }
    return state;
}

// Last rounds by time. With 150 seconds left, an estimate of 60, an average of 50, 10 extra and 3
// last rounds, the threshold is 50 * 4 = 200, so the mode starts. A round costs min(50, 70) = 50,
// which gives 3 rounds of 50 seconds. Later calls below the threshold only lower toGo.
VersusRules::LastRounds VersusRules::AfterTimedRound(LastRounds state, float secondsLeft, float estimate,
                                                     float averageRound, float extraPlaceTime, int numLastRounds) {
    if (secondsLeft >= std::min(estimate, averageRound) * static_cast<float>(numLastRounds + 1)) return state;
    if (state.mode) {
        --state.toGo;
        return state;
    }
    const float perRound = std::min(averageRound, estimate + extraPlaceTime);
    // At least one full round is shared out: with 20 seconds left and 50 per round, one round of
    // 50 seconds is still played.
    const float toShare = std::max(secondsLeft, perRound);
    // With nothing to go by, what is left makes one last round.
    const int rounds = perRound > 0 ? std::min(static_cast<int>(std::floor(toShare / perRound)), numLastRounds) : 1;
    state.toGo = rounds;
    state.timed = true;
    // If numLastRounds is zero, rounds is zero too, so the divisor is held at one.
    state.timeLimit = toShare / static_cast<float>(std::max(rounds, 1));
    state.mode = true;
    return state;
}

// The score

int VersusControl::maxScore() const {
    // In the last round the target drops to the best total, so the leader wins without reaching
    // the full score: with a maximum of 25 and a best of 18, 18 is enough. It never rises above
    // MaxScore.
    const GameSettings& rules = GameSettings::GetInstance();
    const bool lastRound = lastRoundsMode && lastRoundsToGo <= 1;
    const bool roundsUsedUp = rules.GameLimitType() == GameLimitType::ROUNDS && roundNumber >= rules.MaxRounds();
    if (lastRound || roundsUsedUp) return std::min(rules.MaxScore(), currentWinningScore());
    return rules.MaxScore();
}

int VersusControl::currentWinningScore() const {
    int best = 0;
    bool any = false;
    for (GamePlayer* player : QueuedPlayers()) {
        // The first total seeds the maximum, so totals that are all negative are not hidden by the
        // starting zero. An empty queue gives 0.
        best = any ? std::max(best, TotalOf(player)) : TotalOf(player);
        any = true;
    }
    return best;
}

// The list is indexed by network number minus one, not by queue position. Seats without a queued
// player stay at 0, and numbers outside the range are left out.
std::vector<int> VersusControl::Scores() const {
    std::vector<int> scores(std::max(GameSettings::GetInstance().MaxPlayers, 0), 0);
    for (GamePlayer* player : QueuedPlayers()) {
        const int index = player->networkNumber - 1;
        if (index >= 0 && index < Count(scores)) scores[index] = TotalOf(player);
    }
    return scores;
}

int VersusControl::GetRank(int networkNumber) const {
    GamePlayer* player = FindQueuedPlayer(networkNumber);
    if (!player) return 1;
    const int total = TotalOf(player);
    // Only strictly higher totals count, so ties share a rank: totals of 10, 10 and 7 rank 1, 1
    // and 3. A player who is not queued gets rank 1 above.
    return 1 + static_cast<int>(std::ranges::count_if(Scores(), [total](int score) { return score > total; }));
}

// The board after a run

void VersusControl::RpcShowScoreboard(float showScoreTime, bool checkStreaks, bool clearPoints) {
    REMOTE_CALL(RpcShowScoreboard, showScoreTime, checkStreaks, clearPoints);
    GameEventManager::SendEvent(OnlineMidMatchEvent{});
    ScoreKeeper& keeper = ScoreKeeper::Instance();
    // Clearing comes first so that dropped points are neither drawn nor tallied. The board then
    // receives the new blocks before the tally, and the totals are up to date when
    // ChoosePostPlayPhase reads them.
    if (clearPoints) keeper.ClearNewPointBlocks();
    if (graphScoreBoardInstance) graphScoreBoardInstance->displayNewScore(keeper.NewPointBlocks());
    keeper.TallyPointBlockAllPlayers(checkStreaks);

    if (graphScoreBoardInstance) graphScoreBoardInstance->Show(showScoreTime, true);
    scoreboard = true;
    if (runTimer) runTimer->OnEndRun();
    GameEventManager::SendEvent(PlayersDoneRunning{});

    if (HasAuthority()) {
        GameEventManager::SendEvent(EndPhaseEvent{GamePhase::PLAY});
        ChoosePostPlayPhase();
        return;
    }
    for (const GamePlayer* player : QueuedPlayers()) {
        if (player->CharacterInstance) player->CharacterInstance->Disable(false);
    }
}

void VersusControl::ChoosePostPlayPhase() {
    WinnerQueue.clear();
    // The target is taken once, so every player is measured against the same score.
    const int target = maxScore();
    const std::vector<Ref<GamePlayer>> players = QueuedPlayers();
    for (const Ref<GamePlayer>& player : players) {
        if (TotalOf(player) < target) continue;
        lastWinner = player->TurnOrder;
        WinnerQueue.push_back(player);
    }
    for (const GamePlayer* player : players) {
        Character* character = player->CharacterInstance;
        if (!character) continue;
        SmokePool::Instance().SpawnSmoke(SmokeType::POOF, character->GetObject().Position(), PuffScale);
        character->Disable(false);
        MainCamera->RemoveTarget(*character);
    }

    if (WinnerQueue.empty()) {
        // Nobody has reached the target, so the match goes on with another placing phase.
        nextPhase = GamePhase::PLACE;
        return;
    }
    Log::Info("There's a winner");
    // Reaching the target is what counts, not the margin: with a target of 25, players on 27 and
    // 25 both go to sudden death.
    if (WinnerQueue.size() >= 2) {
        Log::Info("There's {} winners", WinnerQueue.size());
        countdownTimer = SuddenDeathSeconds;
        RpcSetCountdown(SuddenDeathSeconds);
        nextPhase = GamePhase::SUDDENDEATH;
        if (UsingHotSeat()) {
            // Any finished run beats infinity, so the first time in the hot seat sudden death
            // becomes the one to beat.
            fastestTime = std::numeric_limits<float>::infinity();
            winOrder.fill(nullptr);
        }
        // Keeps AfterScoreBoardRoutine from announcing last turns ahead of the sudden death.
        skipTurnMessage = true;
        return;
    }
    for (const Ref<GamePlayer>& player : players) {
        if (TotalOf(player) < maxScore()) continue;
        winner = player;
        Log::Info("Winner: {}", player->networkNumber);
        break;
    }
    nextPhase = GamePhase::END;
}

void VersusControl::ShowScoreboard() {
    GameControl::ShowScoreboard();
    if (!paused) MainCamera->AllowFollow(false);
}

void VersusControl::AfterScoreBoard() {
    GameControl::AfterScoreBoard();
    StartRoutine(AfterScoreBoardRoutine());
}

Routine VersusControl::AfterScoreBoardRoutine() {
    const GameSettings& rules = GameSettings::GetInstance();
    const float averageRound = roundNumber >= 1 ? levelTimer / static_cast<float>(roundNumber) : 0;
    // The values are matched by position, so their order must follow the fields of LastRounds. The
    // result is written back below before the banner reads lastRoundsToGo.
    VersusRules::LastRounds state{lastRoundsMode, lastRoundsToGo, lastRoundsTimer, lastRoundsTimeLimit};
    if (rules.GameLimitType() == GameLimitType::ROUNDS) {
        state = VersusRules::AfterRound(state, roundNumber, rules.MaxRounds(), rules.numLastRounds);
    } else if (rules.GameLimitType() == GameLimitType::TIME) {
        // The estimate for a round needs stand-by values where the rules set no place timer or no
        // run limit. Only party mode adds extra time for the box.
        const float placing = rules.UsePlaceTimer ? rules.PlaceTime : lastRoundsPlaceTime;
        const float running = rules.RunTimerLimit >= 1 ? static_cast<float>(rules.RunTimerLimit) : minLastRoundsRunTime;
        const float boxTime = rules.GameMode() == GameMode::PARTY ? lastRoundsPlaceTime : 0;
        state = VersusRules::AfterTimedRound(state, static_cast<float>(rules.MaxTime()) - levelTimer, placing + running,
                                             averageRound, boxTime, rules.numLastRounds);
    }
    lastRoundsMode = state.mode;
    lastRoundsToGo = state.toGo;
    lastRoundsTimer = state.timed;
    lastRoundsTimeLimit = state.timeLimit;

    MainCamera->AllowFollow(true);
    scoreTimer = 0;
    if (graphScoreBoardInstance) graphScoreBoardInstance->Hide(false, true);
    if (scorecardMessageInstance) scorecardMessageInstance->Hide(false);

    if (!skipTurnMessage && lastRoundsMode && nextPhase == GamePhase::PLACE && !winner && HasAuthority()) {
        RpcShowLastTurnMessage(lastRoundsToGo);
        co_await Seconds(turnMessageTime);
        RpcHideLastTurnMessage();
    }
    // Cleared last, so where the turn banner is shown, the scoreboard state lasts until the banner
    // has gone.
    scoreboard = false;
}

void VersusControl::resetTurnOrders() {
    GameControl::resetTurnOrders();
    // Pulls an index that is one past the end back to the last player, for example 3 to 2 in a
    // queue of three.
    if (lastToBuild == Count(PlayerQueue)) lastToBuild = Count(PlayerQueue) - 1;
}

// Banners

void VersusControl::RpcShowScorecardMessage(bool allWin, bool noWin, bool anyPoints, bool coinPoints, bool racePoints) {
    REMOTE_CALL(RpcShowScorecardMessage, allWin, noWin, anyPoints, coinPoints, racePoints);
    // AwardRun has already shown the card on the side with authority. The five flags travel as
    // plain bools, so a swapped order at the call would go unnoticed by the compiler.
    if (HasAuthority()) return;
    ShowScorecard({.AllWin = allWin,
                   .NoWin = noWin,
                   .PointsAwarded = anyPoints,
                   .coinPoints = coinPoints,
                   .racePoints = racePoints});
}

void VersusControl::ShowScorecard(const Scorecard& card) {
    ScorecardPopupMessage* popup = scorecardMessageInstance.Get();
    if (!popup) return;
    // The fields are set before Show, so the popup opens with this round's values.
    popup->AllWin = card.AllWin;
    popup->NoWin = card.NoWin;
    popup->PointsAwarded = card.PointsAwarded;
    popup->coinPoints = card.coinPoints;
    popup->racePoints = card.racePoints;
    popup->Show();
}

void VersusControl::RpcShowLastTurnMessage(int numberRemaining) {
    REMOTE_CALL(RpcShowLastTurnMessage, numberRemaining);
    if (lastTurnInstance) lastTurnInstance->ShowTurns(numberRemaining);
}

void VersusControl::RpcHideLastTurnMessage() {
    REMOTE_CALL(RpcHideLastTurnMessage);
    if (lastTurnInstance) lastTurnInstance->Hide(false);
}

}  // namespace brambleton
