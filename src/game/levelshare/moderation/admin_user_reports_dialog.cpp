/*
 * Runs the user reports page: it asks the back end for one page of a listing and turns the
 * returned records into rows. currentPlayerId chooses the view, empty for the full list and set
 * for one user, and the visible container, the active list and the request all follow it. A change
 * of drop-down, filter, page or user ends in OnClickRefresh, which numbers its request so that
 * only the latest answer reaches OnListAnswer. That method releases the buttons, settles the page
 * number and fills the list. Bans and unbans are sent from here for the same currentPlayerId,
 * while the list shows how they went.
 */
#include "game/levelshare/moderation/admin_user_reports_dialog.h"

#include <array>

#include "engine/system/log.h"
#include "engine/ui/ui_image.h"
#include "game/cursors/pick_cursor.h"
#include "game/levelshare/moderation/admin_panel_dialog.h"
#include "game/levelshare/moderation/admin_report_contents.h"
#include "game/levelshare/moderation/admin_report_list.h"
#include "game/levelshare/moderation/moderation_request.h"
#include "game/menus/buttons/dropdown_menu.h"
#include "game/menus/widgets/scroll_arrow_controller.h"
#include "game/online/backend/answers/gs_data.h"

namespace brambleton {
namespace {

/// The listing keys of the Show drop-down's values 0 to 3.
constexpr std::array<const char*, 4> Listings = {"latestReports", "reroReportedUsers", "biggestSubmitters",
                                                 "reroReportedWithNew"};
/// The text by which the back end's page request says "every user".
constexpr const char* NoPlayer = "NULL";

}  // namespace

REGISTER_COMPONENT(AdminUserReportsDialog);

std::optional<AdminUserReportsDialog::UserReportData> AdminUserReportsDialog::UserReportData::CreateFromGSData(
    const GSData& record) {
    // Absent fields become an empty text or 0, so a record with gaps still makes a report. The
    // result is nullopt only if reading throws.
    try {
        UserReportData report;
        report.recordID = record.GetString("recordID").value_or("");
        report.reporterID = record.GetString("reporterID").value_or("");
        report.reporterDisplayName = record.GetString("reporterUsername").value_or("");
        report.reportedID = record.GetString("reportedID").value_or("");
        report.reportedDisplayName = record.GetString("reportedUsername").value_or("");
        report.timestamp = record.GetLong("date").value_or(0);
        report.reportReason = record.GetInt("reportReason").value_or(0);
        report.acknowledged = record.GetInt("acknowledged").value_or(0);
        return report;
    } catch (const std::exception& error) {
        Log::Error("Exception while parsing in GS Data: {}", error.what());
        return std::nullopt;
    }
}

std::optional<AdminUserReportsDialog::ReroReportData> AdminUserReportsDialog::ReroReportData::CreateFromGSData(
    const GSData& record) {
    // Gaps are filled as for a report. A record without totalAcknowledged counts as having none
    // acknowledged, so its row shows just the total.
    try {
        ReroReportData user;
        user.playerID = record.GetString("playerID").value_or("");
        user.playerDisplayName = record.GetString("playerDisplayName").value_or("");
        user.reportCount = record.GetInt("totalReports").value_or(0);
        user.acknowledgedReportCount = record.GetInt("totalAcknowledged").value_or(0);
        user.latestTimestamp = record.GetLong("latestReport").value_or(0);
        return user;
    } catch (const std::exception& error) {
        Log::Error("Exception while parsing in GS Data: {}", error.what());
        return std::nullopt;
    }
}

void AdminUserReportsDialog::Describe(Fields& fields) {
    fields.Required("showDropdown", showDropdown);
    fields.Required("rppDropdown", rppDropdown);
    fields.Required("hideAckCheckmark", hideAckCheckmark);
    fields.Required("loadingSpinner", loadingSpinner);
    fields.Required("mainReportContainer", mainReportContainer);
    fields.Required("userReportContainer", userReportContainer);
    fields.Required("mainReportList", mainReportList);
    fields.Required("userReportList", userReportList);
    fields.Operation<&AdminUserReportsDialog::OnClickRefresh>("OnClickRefresh");
    fields.Operation<&AdminUserReportsDialog::OnShowDropdownValueChange>("OnShowDropdownValueChange");
    fields.Operation<&AdminUserReportsDialog::OnRPPDropdownValueChange>("OnRPPDropdownValueChange");
    fields.Operation<&AdminUserReportsDialog::OnClickHideAcknowledged>("OnClickHideAcknowledged");
}

void AdminUserReportsDialog::Initialize(AdminPanelDialog& panel) {
    adminPanelDialog = &panel;
    hideAckCheckmark->SetEnabled(hideAcknowledged);
    loadingSpinner->SetActive(false);
    mainReportList->Initialize(*this);
    userReportList->Initialize(*this);
    // Comes last, because the refresh uses the lists, and they need their link to this dialog
    // first.
    OnClickRefresh();
}

void AdminUserReportsDialog::OnUpdate() {
    // The flag is shared: AdminReportList sets it too while it loads the texts of a picked report.
    loadingSpinner->SetActive(loadingOperation);
}

// Each list keeps its own page number, so paging in one view does not move the other.
AdminReportList& AdminUserReportsDialog::CurrentReportList() const {
    return currentPlayerId.empty() ? *mainReportList : *userReportList;
}

std::optional<std::string> AdminUserReportsDialog::GetCurrentListingType() const {
    const Ref<DropdownEntry> shown = showDropdown->SelectedEntry();
    if (!shown) return std::nullopt;
    // One user's view lists single reports, whichever ranking the drop-down still shows.
    if (!currentPlayerId.empty()) return Listings[0];
    // The value serves as an index, so it is checked first: 3 gives "reroReportedWithNew", while 4
    // or -1 gives no listing.
    if (shown->EntryValue >= 0 && shown->EntryValue < static_cast<int>(Listings.size()))
        return Listings[shown->EntryValue];
    return std::nullopt;
}

// The first listing holds single reports and the other three hold users, so this decides both the
// column headers and how the returned records are read. No listing counts as no ranking.
bool AdminUserReportsDialog::IsRankingListing(const std::optional<std::string>& listing) {
    return listing && (*listing == Listings[1] || *listing == Listings[2] || *listing == Listings[3]);
}

int AdminUserReportsDialog::ResultsPerPage() const {
    const Ref<DropdownEntry> chosen = rppDropdown->SelectedEntry();
    // OnListAnswer divides by this number, so 0 must not get through. No selection, 0 or a
    // negative value gives the default.
    return chosen && chosen->EntryValue > 0 ? chosen->EntryValue : DefaultResultsPerPage;
}

void AdminUserReportsDialog::OnClickRefresh() {
    // The spinner and the masks stay on until OnListAnswer takes them back.
    loadingOperation = true;
    PickableButton::maskAll = true;
    const bool userView = !currentPlayerId.empty();
    mainReportContainer->SetActive(!userView);
    userReportContainer->SetActive(userView);
    AdminReportList& list = CurrentReportList();
    const int resultsPerPage = ResultsPerPage();
    const std::optional<std::string> listing = GetCurrentListingType();

    // startIndex counts records and not pages: page 2, the third one, at 25 a page starts at
    // record 50.
    GSEventData attributes = {
        {"startIndex", static_cast<int32_t>(list.CurrentPage() * resultsPerPage)},
        {"resultsPerPage", static_cast<int32_t>(resultsPerPage)},
        {"listingType", listing.value_or("")},
        {"hideAcknowledged", static_cast<int32_t>(hideAcknowledged ? 1 : 0)},
        {"playerID", userView ? currentPlayerId : std::string(NoPlayer)},
    };
    list.SetDisplayMode(IsRankingListing(listing));
    // Shows the page being asked for with the total known so far; the answer brings the new total.
    list.ShowPageIndicator();
    if (userView) list.RefreshBanInfo();
    Ref<AdminReportList> shown = &list;
    // A page asked for earlier (the full list, when the moderator goes on to one user before it came) may be answered
    // while this one loads: that answer is dropped, or it would free the buttons too soon.
    const int request = ++listRequest;
    // The callback keeps the listing and page size of this request, so the answer is read by what
    // was asked and not by what the drop-downs say when it comes.
    SendModerationRequest(*this, "adminGetUserReports", std::move(attributes), true,
                          [this, shown, listing, resultsPerPage, request](const ModerationAnswer& answer) {
                              if (shown && request == listRequest)
                                  OnListAnswer(*shown, listing, resultsPerPage, answer.error, answer.scriptData);
                          });
}

void AdminUserReportsDialog::OnListAnswer(AdminReportList& list, std::optional<std::string> listing, int resultsPerPage,
                                          const std::string& error, const std::shared_ptr<GSData>& scriptData) {
    // Done before anything else, so that none of the early returns below leaves the page masked or
    // the spinner on.
    PickableButton::ResetMasks();
    loadingOperation = false;
    // The old rows go even if the answer is an error, or they would stand under the page number
    // and headers of the new request.
    list.ClearContents();
    if (!error.empty()) return Log::Error("Error while refreshing report list: {}", error);
    if (!scriptData) return Log::Error("Script data is null");

    const int64_t total = scriptData->GetLong("totalEntries").value_or(0);
    // Rounds up: 51 entries at 25 a page give (51 + 24) / 25 = 3 pages. An empty listing still
    // counts as 1 page and reads "Page 1/1".
    const int64_t pages = std::max<int64_t>(1, (total + resultsPerPage - 1) / resultsPerPage);
    const int32_t before = list.CurrentPage();
    // If page 4 was asked for and 3 pages are left, SetPageData moves to page 2 and returns true.
    // The new request then asks for a page that exists, so it is not repeated unless the list
    // shrinks again.
    if (list.SetPageData(before, static_cast<int32_t>(pages)) && list.CurrentPage() < before) {
        // The list has shrunk below the page asked for: ask for its last page instead.
        return OnClickRefresh();
    }
    const std::optional<std::vector<GSData>> records = scriptData->GetGSDataList("returnedEntries");
    if (!records) return Log::Error("No returned entries in script data");
    const bool ranking = IsRankingListing(listing);
    for (const GSData& record : *records) {
        // A record that cannot be read or shown is logged and skipped, and the rest of the page
        // still gets its rows.
        try {
            if (ranking) {
                const std::optional<ReroReportData> user = ReroReportData::CreateFromGSData(record);
                if (!user) {
                    Log::Error("Error parsing report data from response script data");
                    continue;
                }
                list.AddEntry(*user);
            } else {
                const std::optional<UserReportData> report = UserReportData::CreateFromGSData(record);
                if (!report) {
                    Log::Error("Error parsing report data from response script data");
                    continue;
                }
                list.AddEntry(*report);
            }
        } catch (const std::exception& failure) {
            Log::Error("Error adding entry: {}", failure.what());
        }
    }
    list.ResetScroll();
}

void AdminUserReportsDialog::RefreshView(bool resetPage) {
    // The old page number means nothing under another listing, page size or user, so the list goes
    // back to its first page before the start index is worked out. The total of 1 stands in until
    // the answer comes.
    if (resetPage) CurrentReportList().SetPageData(0, 1);
    OnClickRefresh();
}

void AdminUserReportsDialog::OnShowDropdownValueChange() {
    CurrentReportList().SetDisplayMode(IsRankingListing(GetCurrentListingType()));
    RefreshView(true);
}

void AdminUserReportsDialog::OnRPPDropdownValueChange() {
    RefreshView(true);
}

void AdminUserReportsDialog::OnClickHideAcknowledged(PickCursor&) {
    hideAcknowledged = !hideAcknowledged;
    hideAckCheckmark->SetEnabled(hideAcknowledged);
    // Unlike the drop-downs, this keeps the page number. If the filter leaves fewer pages,
    // OnListAnswer moves to the last one.
    OnClickRefresh();
}

void AdminUserReportsDialog::GoToUserProfile(const std::string& profileGSID, const std::string& profileDisplayName) {
    // Has to come first, because RefreshView finds the list to reset, and OnClickRefresh the view
    // to show, by this ID.
    currentPlayerId = profileGSID;
    userReportList->SetDisplayMode(false);
    userReportList->SetUserName(profileDisplayName);
    RefreshView(true);
}

bool AdminUserReportsDialog::OnBack() {
    // In the full list there is no view to leave, and false tells the caller that the step was not
    // used here.
    if (currentPlayerId.empty()) return false;
    // An empty ID leads back to the full list. As the ID is already cleared when RefreshView runs,
    // it is the full list that starts again at its first page.
    GoToUserProfile("", "");
    return true;
}

void AdminUserReportsDialog::OnScrollPlus(PickCursor& cursor) {
    AdminReportList& list = CurrentReportList();
    // The rows get the scroll first; the pane of the open report is tried only if they do not take
    // it.
    if (list.Scroll() && list.Scroll()->OnPickCursorScrollPlus(cursor)) return;
    if (ScrollArrowController* pane = list.Contents().Scroll()) pane->OnPickCursorScrollPlus(cursor);
}

void AdminUserReportsDialog::OnScrollMinus(PickCursor& cursor) {
    AdminReportList& list = CurrentReportList();
    // The same order as in OnScrollPlus, so both directions move the same part.
    if (list.Scroll() && list.Scroll()->OnPickCursorScrollMinus(cursor)) return;
    if (ScrollArrowController* pane = list.Contents().Scroll()) pane->OnPickCursorScrollMinus(cursor);
}

std::string AdminUserReportsDialog::GetReportReasonString(int32_t reportReason) {
    static constexpr std::array<const char*, 5> names = {"OffensiveMessage", "OffensiveUsername", "DisruptiveBehavior",
                                                         "Cheating", "Other"};
    // Reason 3 gives "Cheating". A number outside 0 to 4, such as 7, is shown as "7", so an
    // unknown reason still appears in the row.
    if (reportReason >= 0 && reportReason < static_cast<int32_t>(names.size())) return names[reportReason];
    return std::to_string(reportReason);
}

void AdminUserReportsDialog::BanCurrentUser(int32_t hours, const std::string& reason,
                                            std::function<void(bool)> onFinish) {
    // Returns without calling onFinish, so a caller that waits for it has to check the ID
    // beforehand, as AdminReportList does.
    if (currentPlayerId.empty()) return Log::Error("Current player ID not set");
    // 24 hours go out as 86400 seconds with permanent 0, and 0 hours as 0 seconds with permanent
    // 1. The hours must not exceed the 596523 that the ban prompt allows, or the product no longer
    // fits int32_t.
    GSEventData attributes = {
        {"playerID", currentPlayerId},
        {"durationSeconds", static_cast<int32_t>(hours * 3600)},
        {"permanent", static_cast<int32_t>(hours == 0 ? 1 : 0)},
        {"reason", reason},
    };
    SendModerationRequest(*this, "BanUser", std::move(attributes), false,
                          [onFinish = std::move(onFinish)](const ModerationAnswer& answer) {
                              if (answer.Failed()) Log::Error("Could not ban user: {}", answer.error);
                              // The caller learns only whether it worked; the error text goes to
                              // the log, and telling the moderator is left to the caller.
                              if (onFinish) onFinish(!answer.Failed());
                          });
}

void AdminUserReportsDialog::UnbanCurrentUser(std::function<void(bool)> onFinish) {
    // As with a ban, an empty ID ends here and onFinish is not called.
    if (currentPlayerId.empty()) return Log::Error("Current player ID not set");
    SendModerationRequest(*this, "UnbanUser", {{"playerID", currentPlayerId}}, false,
                          [onFinish = std::move(onFinish)](const ModerationAnswer& answer) {
                              if (answer.Failed()) Log::Error("Could not unban user: {}", answer.error);
                              if (onFinish) onFinish(!answer.Failed());
                          });
}

}  // namespace brambleton
