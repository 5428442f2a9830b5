/*
 * Keeps a set of back-end ids that have been reported, so that a player can be looked up by id,
 * forgotten, or cleared with the rest. It lives in memory, and nothing here saves it.
 */
#include "game/levelshare/user_reports.h"

#include "game/net/players/lobby_player.h"

namespace brambleton {

// Reporting the same id twice keeps one entry, so a single ForgetReportedUser undoes any number of
// reports.
void UserReports::NotifyReportedUser(const std::string& gsid) {
    alreadyReportedGSIDs.insert(gsid);
}

// An id that was never added is ignored, so callers need not check first.
void UserReports::ForgetReportedUser(const std::string& gsid) {
    alreadyReportedGSIDs.erase(gsid);
}

// Matches on the id and not the name, so a player who changes their name still counts as reported.
bool UserReports::PlayerReportedThisSession(const LobbyPlayer& player) {
    return alreadyReportedGSIDs.contains(player.GSID);
}

void UserReports::ClearReportedUserLog() {
    alreadyReportedGSIDs.clear();
}

}  // namespace brambleton
