/*
 * Sends a report on a player through a back end query, and separately keeps the set of ids
 * reported in this session. Submit leaves that set alone, so its callers mark, unmark and clear
 * ids themselves.
 */
#include "game/levelshare/reports/user_reports.h"

#include "game/net/players/lobby_player.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"

namespace brambleton {

void UserReports::Submit(ReportInformation report,
                         std::function<void(const std::string& reportedGSID, bool failed)> onAnswered) {
    // Copied out first, because the report itself is moved into the query below.
    const std::string reportedGSID = report.reportedGSID;
    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!backEnd) return onAnswered(reportedGSID, true);
    const std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
    // The listener owns its copies of the id and the callback, and needs no other object when the
    // answer comes.
    query->FinishListeners.ConnectForever([reportedGSID, onAnswered = std::move(onAnswered)](GameSparksQuery& done) {
        onAnswered(reportedGSID, done.HasError());
    });
    query->SubmitUserReport(std::move(report));
}

void UserReports::NotifyReportedUser(const std::string& gsid) {
    alreadyReportedGSIDs.insert(gsid);
}

// An id that was never marked is left without effect.
void UserReports::ForgetReportedUser(const std::string& gsid) {
    alreadyReportedGSIDs.erase(gsid);
}

bool UserReports::PlayerReportedThisSession(const LobbyPlayer& player) {
    return alreadyReportedGSIDs.contains(player.GSID);
}

void UserReports::ClearReportedUserLog() {
    alreadyReportedGSIDs.clear();
}

}  // namespace brambleton
