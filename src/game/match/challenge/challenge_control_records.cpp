/*
 * Collects what the save file and the back end know of the level and puts it on the board, and
 * passes the host's leaderboard to the clients. Two queries run side by side and may finish in
 * either order; each marks its own flag and calls OnLevelInfoAnswer, which waits until both are
 * set.
 */
#include "engine/net/net_call.h"
#include "game/core/state/game_state.h"
#include "game/hud/scoreboards/challenge_scoreboard.h"
#include "game/match/challenge/challenge_control.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {

// The board shows the level's rating, the main user's own vote, whether it is a favourite and whether they have
// reported it. Both questions go to the back end even without a code; each answer counts once it has come, failed
// or not, and the second of them fills the board.
void ChallengeControl::StartLevelInfoQueries() {
    // Clears both got flags as well, so that answers from an earlier set-up do not count for this
    // one.
    levelInformation = {};
    levelInformation.snapshotInfo = GameState::GetInstance().currentSnapshotInfo;
    const PlayedSnapshotInfo& info = levelInformation.snapshotInfo;
    levelInformation.isFavourite =
        StatTracker::Instance().GetSaveFileDataForMainUser().IsFavorite(info.snapshotName, info.snapshotCode);

    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!backEnd) {
        // With nobody to ask, both answers count as come, and the board is filled at once with
        // ratings of 0 and no report.
        levelInformation.gotRating = levelInformation.gotReport = true;
        return OnLevelInfoAnswer();
    }
    ratingQuery = backEnd->CreateQuery(false);
    // Connected before the request goes out below, so that even an immediate answer is heard.
    ratingQuery->FinishListeners.Connect(*this, [this](GameSparksQuery& query) {
        levelInformation.gotRating = true;
        // After an error the ratings stay 0, but the flag is set, so one failed query does not
        // keep the board empty.
        if (!query.HasError()) {
            levelInformation.userRating = query.GetResultDataInt("myVote", 0);
            levelInformation.levelRating = query.GetResultDataInt("levelRating", 0);
        }
        OnLevelInfoAnswer();
    });
    reportQuery = backEnd->CreateQuery(false);
    reportQuery->FinishListeners.Connect(*this, [this](GameSparksQuery& query) {
        levelInformation.gotReport = true;
        // Having any result data at all means that the user has reported the level.
        if (!query.HasError()) levelInformation.isFlagged = query.ResultData.has_value();
        OnLevelInfoAnswer();
    });
    ratingQuery->GetMyLevelRating(info.snapshotCode);
    reportQuery->GetMyLevelReport(info.snapshotCode);
}

void ChallengeControl::OnLevelInfoAnswer() {
    const LevelInformation& info = levelInformation;
    // If the rating comes first, gotReport is still false and this returns; the report's answer
    // then gets through.
    if (!info.gotRating || !info.gotReport || !scoreboardInstance) return;
    scoreboardInstance->SetLevelInfo(info.snapshotInfo);
    scoreboardInstance->SetLevelData(!info.snapshotInfo.snapshotCode.empty(), info.levelRating, info.userRating,
                                     info.isFavourite, info.isFlagged);
}

void ChallengeControl::CallRpcPassLeaderboardData(const std::string& noCoinsListJson,
                                                  const std::string& allCoinsListJson,
                                                  const std::string& metadataJson) {
    RpcPassLeaderboardData(noCoinsListJson, allCoinsListJson, metadataJson);
}

void ChallengeControl::RpcPassLeaderboardData(const std::string& noCoinsListJson, const std::string& allCoinsListJson,
                                              const std::string& metadataJson) {
    REMOTE_CALL(RpcPassLeaderboardData, noCoinsListJson, allCoinsListJson, metadataJson);
    // The host's board is where the data came from, so only clients take it in.
    if (HasAuthority() || !scoreboardInstance) return;
    scoreboardInstance->OnReceiveLeaderboardDataFromHost(noCoinsListJson, allCoinsListJson, metadataJson);
}

}  // namespace brambleton
