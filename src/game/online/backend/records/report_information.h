#pragma once

#include <optional>
#include <string>

namespace brambleton {

/// A report on a user, as the report dialogs fill it.
struct ReportInformation {
    enum class ReportReason {
        OffensiveMessage = 0,
        OffensiveUsername = 1,
        DisruptiveBehavior = 2,
        Cheating = 3,
        Other = 4
    };

    std::string reporterGSID;
    std::string reportedGSID;
    ReportReason reportReason = ReportReason::Other;
    std::optional<std::string> reportComments;
    std::optional<std::string> reportChatlog;
    std::optional<std::string> reportLevelCode;
    std::string reportedUsername;
};

}  // namespace brambleton
