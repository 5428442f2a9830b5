#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"
#include "game/levelshare/moderation/admin_user_reports_dialog.h"

namespace brambleton {

class AdminReportContents;
class AdminReportEntry;
class AdminReroReportedEntry;
class GenericButton;
class Label;
class PickCursor;
class ScrollArrowController;

/// One list of the user reports page, a page at a time: the full list, or the view of one user with that user's ban.
class AdminReportList : public Component {
public:
    using UserReportData = AdminUserReportsDialog::UserReportData;
    using ReroReportData = AdminUserReportsDialog::ReroReportData;

    void Describe(Fields& fields) override;

    void Initialize(AdminUserReportsDialog& dialog);
    /// Report rows or ranking rows, with their column headers.
    void SetDisplayMode(bool ranking);
    /// Gives whether the current page changed.
    bool SetPageData(int32_t current, int32_t total);
    void ShowPageIndicator();
    void OnClickNextPage(PickCursor& cursor);
    void OnClickPreviousPage(PickCursor& cursor);
    void ClearContents();
    void DeselectCurrentEntry();
    void AddEntry(const UserReportData& report);
    void AddEntry(const ReroReportData& user);
    void SetUserName(const std::string& userName);
    void ResetScroll();
    void SelectEntry(AdminReportEntry& entry);
    void OnClickReportedUsername(PickCursor& cursor);
    void OnClickReporterUsername(PickCursor& cursor);

    void OnClickBanCurrentPlayer(PickCursor& cursor);
    void OnBanDurationSet(int playerNumber, int32_t hours);
    void OnClickUnbanCurrentPlayer(PickCursor& cursor);
    void RefreshBanInfo();
    void SetBanInfo(int64_t durationSeconds, const std::string& reason);
    void ResetBanInfo();
    void SetBanInfoUILoading();

    AdminReportContents& Contents() const { return *reportContents; }
    ScrollArrowController* Scroll() const { return scrollArrowController.Get(); }
    AdminUserReportsDialog& Dialog() const { return *userReportsDialog; }
    int32_t CurrentPage() const { return currentPage; }
    int RowCount() const;
    const std::string& BanText() const;

    std::string lastBanReason;
    int64_t lastBanHours = 0;

private:
    /// The hours typed into the ban prompt, if they make a ban.
    void OnBanHoursEntered(int playerNumber, const std::string& text);
    void ShowBanSpinner(bool show);

    Ref<AdminUserReportsDialog> userReportsDialog;
    Ref<AdminReportContents> reportContents;
    Ref<Label> pageIndicatorText;
    Template<AdminReportEntry> reportEntryTemplate;
    Ref<Object> latestReportHeaderContainer;
    Template<AdminReroReportedEntry> reroReportedEntryTemplate;
    Ref<Object> reroReportHeaderContainer;
    Ref<Object> reportListContainer;
    Ref<ScrollArrowController> scrollArrowController;
    Ref<Label> playerInfoText;
    Ref<Object> banInfoSpinner;
    Ref<Label> banInfoText;
    Ref<GenericButton> banPlayerButton;
    Ref<Label> banPlayerButtonText;
    Ref<GenericButton> unbanPlayerButton;
    Ref<AdminReportEntry> currentEntry;
    int32_t currentPage = 0;
    int32_t totalPages = 1;
    int banRequest = 0;  ///< Counts the looks at the ban, to know the latest.
};

}  // namespace brambleton
