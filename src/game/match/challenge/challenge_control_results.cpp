/*
 * Ends an attempt on all peers in one of two ways, and books what came of it. RpcTriggerRetry goes
 * straight on to the reset, while RpcShowScoreboard credits coins and puts up the board, and
 * EndAttempt on the host chooses between them. Both announce the end of the PLAY phase, and in
 * both the host alone reports the attempt to the back end.
 */
#include <cmath>

#include "engine/net/net_call.h"
#include "engine/system/log.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/state/game_state.h"
#include "game/hud/scoreboards/challenge_scoreboard.h"
#include "game/hud/status/coin_status_display.h"
#include "game/hud/status/digital_clock.h"
#include "game/hud/status/player_status_display.h"
#include "game/match/challenge/challenge_control.h"
#include "game/net/players/game_player.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/saves/achievements/achievement_checker.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {
namespace {

// Rounds up, so a started second counts in full: 12.1 gives 13, and 12.0 stays 12.
int WholeSecondsUp(float seconds) {
    return static_cast<int>(std::ceil(seconds));
}

}  // namespace

// The wish is kept on the character, where EndAttempt looks for it. A message from someone who is
// not queued or has no character is dropped.
void ChallengeControl::OnRetryWish(int networkNumber) {
    const GamePlayer* player = FindQueuedPlayer(networkNumber);
    if (!player || !player->CharacterInstance) return;
    player->CharacterInstance->CmdSetWantsToRetry(true);
    RpcSetSlotStatus(networkNumber, SlotState::RETRY);
}

/// The attempt ends without a result, and the next one begins.
void ChallengeControl::RpcTriggerRetry() {
    REMOTE_CALL(RpcTriggerRetry);
    nextPhase = GamePhase::PLACE;
    if (!HasAuthority()) GameEventManager::SendEvent(RoundCompleteEvent{true});
    GameEventManager::SendEvent(PlayersDoneRunning{});
    // AfterTally keeps handleEvent from reading this as a result board being closed, which would
    // make the host send RpcHideScoreboard too.
    GameEventManager::SendEvent(ScoreboardEvent{.Showing = false, .AfterTally = true});
    GameEventManager::SendEvent(EndPhaseEvent{GamePhase::PLAY});
    // A retry is reported as a failure, even if some of the players had reached the goal.
    if (HasAuthority()) NotifyChallengeAttempt(false, WholeSecondsUp(runTime));
}

void ChallengeControl::RpcShowScoreboard(float roundTime, float sumOfTimes, bool success) {
    REMOTE_CALL(RpcShowScoreboard, roundTime, sumOfTimes, success);
    // Must happen before the next attempt, as HoldAtStart empties coinsAtGoal.
    CreditCoins();
    if (scoreboardInstance) {
        scoreboardInstance->ShowNewResult(roundTime, sumOfTimes);
        scoreboardInstance->Show(true);
    }
    // handleEvent needs this to recognise that a result is being closed.
    scoreboard = true;
    if (digitalClockInstance) digitalClockInstance->Hide(false);
    if (statusDisplayInstance) statusDisplayInstance->FadeToAlpha(0);
    if (coinDisplayInstance) coinDisplayInstance->FadeToAlpha(0);
    GameEventManager::SendEvent(PlayersDoneRunning{});
    GameEventManager::SendEvent(EndPhaseEvent{GamePhase::PLAY});
    if (!HasAuthority()) return;
    // Only the host knows its next phase already; clients get theirs from RpcHideScoreboard when
    // the host's board closes.
    nextPhase = GamePhase::PLACE;
    NotifyChallengeAttempt(success, WholeSecondsUp(roundTime));
}

/// Once for each attempt that has a result, on every peer: the coins of those who reached the goal count for whoever
/// plays their number here.
void ChallengeControl::CreditCoins() const {
    for (const auto& [networkNumber, coins] : coinsAtGoal) {
        // No save is looked up for someone who arrived with no coins, and a number without a save
        // on this machine is skipped.
        SaveFileData* save =
            coins > 0 ? StatTracker::Instance().GetSaveFileDataFromNetworkNumber(networkNumber, false) : nullptr;
        if (!save) continue;
        save->GetStat(Stats::CoinsCollected).Increment(coins);
        AchievementChecker::Instance().Point_AchievementChecks(*save);
    }
}

/// The back end counts the attempts on a shared level, and who has ever made it. Nobody waits for the answer.
void ChallengeControl::NotifyChallengeAttempt(bool success, int secondsInLevel) {
    const std::string& code = GameState::GetInstance().currentSnapshotInfo.snapshotCode;
    GameSparksManager* backEnd = GameSparksManager::Instance();
    // An empty code means there is no shared level to count for, and without the board there are
    // no player ids to send.
    if (code.empty() || !backEnd || !scoreboardInstance) return;
    backEnd->CreateQuery(false)->AddChallengeAttempt(code, scoreboardInstance->CollectPlayerIds(), success,
                                                     secondsInLevel);
}

}  // namespace brambleton
