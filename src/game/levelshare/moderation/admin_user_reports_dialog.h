#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/objects/component.h"

namespace brambleton {

class AdminPanelDialog;
class AdminReportList;
class DropdownMenu;
class GSData;
class PickCursor;
class UiImage;

/// The moderators' page of the reports that players file on each other: a page at a time in one of four listings,
/// one report with its comments and chat log, and the view of one user with their reports and their ban.
class AdminUserReportsDialog : public Component {
public:
    /// One report, as the back end lists it.
    struct UserReportData {
        static std::optional<UserReportData> CreateFromGSData(const GSData& record);

        std::string recordID;
        std::string reporterID;
        std::string reporterDisplayName;
        std::string reportedID;
        std::string reportedDisplayName;
        int64_t timestamp = 0;  ///< Ticks.
        int32_t reportReason = 0;
        int32_t acknowledged = 0;  ///< 1 when a moderator has seen to it.
    };

    /// One user of a ranking.
    struct ReroReportData {
        static std::optional<ReroReportData> CreateFromGSData(const GSData& record);

        std::string playerID;
        std::string playerDisplayName;
        int32_t reportCount = 0;
        int32_t acknowledgedReportCount = 0;
        int64_t latestTimestamp = 0;  ///< Ticks.
    };

    static constexpr int DefaultResultsPerPage = 20;

    void Describe(Fields& fields) override;

    void Initialize(AdminPanelDialog& adminPanelDialog);
    void OnClickRefresh();
    void RefreshView(bool resetPage);
    void OnShowDropdownValueChange();
    void OnRPPDropdownValueChange();
    void OnClickHideAcknowledged(PickCursor& cursor);
    /// An empty id goes back to the full view.
    void GoToUserProfile(const std::string& profileGSID, const std::string& profileDisplayName);
    /// False in the full view; in the view of one user it goes back to the full view.
    bool OnBack();
    void OnScrollPlus(PickCursor& cursor);
    void OnScrollMinus(PickCursor& cursor);

    static std::string GetReportReasonString(int32_t reportReason);
    /// Ranking listings give rows of users, every other listing rows of reports.
    static bool IsRankingListing(const std::optional<std::string>& listing);
    /// None when no listing is chosen.
    std::optional<std::string> GetCurrentListingType() const;
    int ResultsPerPage() const;

    void BanCurrentUser(int32_t hours, const std::string& reason, std::function<void(bool)> onFinish);
    void UnbanCurrentUser(std::function<void(bool)> onFinish);

    AdminReportList& CurrentReportList() const;
    AdminPanelDialog* Panel() const { return adminPanelDialog.Get(); }
    const std::string& CurrentPlayerId() const { return currentPlayerId; }

    /// While set, the spinner turns.
    bool loadingOperation = false;

private:
    void OnUpdate() override;

    void OnListAnswer(AdminReportList& list, std::optional<std::string> listing, int resultsPerPage,
                      const std::string& error, const std::shared_ptr<GSData>& scriptData);

    Ref<AdminPanelDialog> adminPanelDialog;
    Ref<DropdownMenu> showDropdown;
    Ref<DropdownMenu> rppDropdown;
    Ref<UiImage> hideAckCheckmark;
    Ref<Object> loadingSpinner;
    Ref<Object> mainReportContainer;
    Ref<Object> userReportContainer;
    Ref<AdminReportList> mainReportList;
    Ref<AdminReportList> userReportList;
    bool hideAcknowledged = true;
    std::string currentPlayerId;
    /// Counts the pages asked for, so that only the answer to the latest fills a list and frees the buttons.
    int listRequest = 0;
};

}  // namespace brambleton
