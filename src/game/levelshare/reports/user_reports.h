#pragma once

#include <functional>
#include <string>

#include "engine/system/containers.h"
#include "game/online/backend/records/report_information.h"

namespace brambleton {

class LobbyPlayer;

/// Reports on players, and who has been reported already: a player is reported at most once in a play session.
class UserReports {
public:
    using ReportInformation = brambleton::ReportInformation;
    using ReportReason = ReportInformation::ReportReason;

    /// Sends the report to the back end. `onAnswered` gets the reported player's id, and whether the report failed;
    /// it comes at once, as a failure, when there is no back end, and may come after the caller has gone.
    static void Submit(ReportInformation report,
                       std::function<void(const std::string& reportedGSID, bool failed)> onAnswered);

    static void NotifyReportedUser(const std::string& gsid);

    /// Takes back the mark of a report that never reached the back end, so that it can be sent again.
    static void ForgetReportedUser(const std::string& gsid);

    static bool PlayerReportedThisSession(const LobbyPlayer& player);

    /// Forgets every report of this play session, as the game does on reaching the main menu.
    static void ClearReportedUserLog();

private:
    static inline OrderedSet<std::string> alreadyReportedGSIDs;
};

}  // namespace brambleton
