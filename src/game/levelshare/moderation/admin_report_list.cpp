/*
 * Shows one page of reports or of ranked users and, in the view of one user, also reads, sets and
 * lifts that user's ban. The dialog fetches the rows and hands them over through ClearContents,
 * SetPageData and AddEntry; the paging buttons here just change currentPage and ask the dialog to
 * refresh. A picked report goes through SelectEntry, which fills the contents pane by a callback.
 * The ban controls move between loading, banned and not banned, and the last two states also set
 * the values the next ban prompt starts with. Requests run with the shared PickableButton::maskAll
 * set, and their callbacks release it with ResetMasks.
 */
#include "game/levelshare/moderation/admin_report_list.h"

#include <charconv>

#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "game/cursors/pick_cursor.h"
#include "game/levelshare/moderation/admin_panel_dialog.h"
#include "game/levelshare/moderation/admin_report_contents.h"
#include "game/levelshare/moderation/admin_report_entry.h"
#include "game/levelshare/moderation/admin_rero_reported_entry.h"
#include "game/levelshare/moderation/moderation_request.h"
#include "game/menus/buttons/small_buttons.h"
#include "game/menus/widgets/scroll_arrow_controller.h"
#include "game/online/backend/answers/gs_data.h"

namespace brambleton {
namespace {

/// The longest ban in hours whose seconds the back end's request still holds.
constexpr int64_t MaxBanHours = 596'523;

int CursorNumber(const PickCursor& cursor) {
    return cursor.localNumber;
}

}  // namespace

REGISTER_COMPONENT(AdminReportList);

void AdminReportList::Describe(Fields& fields) {
    fields.Required("reportContents", reportContents);
    fields.Required("pageIndicatorText", pageIndicatorText);
    fields.Required("reportEntryTemplate", reportEntryTemplate);
    fields.Required("latestReportHeaderContainer", latestReportHeaderContainer);
    fields.Required("reroReportedEntryTemplate", reroReportedEntryTemplate);
    fields.Required("reroReportHeaderContainer", reroReportHeaderContainer);
    fields.Required("reportListContainer", reportListContainer);
    fields.Required("scrollArrowController", scrollArrowController);
    // Only the view of one user has a title and ban controls.
    fields.Optional("playerInfoText", playerInfoText);
    // The code below tests these for null before using them, so the full list can run it without
    // the controls.
    fields.Optional("banInfoSpinner", banInfoSpinner);
    fields.Optional("banInfoText", banInfoText);
    fields.Optional("banPlayerButton", banPlayerButton);
    fields.Optional("banPlayerButtonText", banPlayerButtonText);
    fields.Optional("unbanPlayerButton", unbanPlayerButton);
    fields.Operation<&AdminReportList::OnClickNextPage>("OnClickNextPage");
    fields.Operation<&AdminReportList::OnClickPreviousPage>("OnClickPreviousPage");
    fields.Operation<&AdminReportList::OnClickReportedUsername>("OnClickReportedUsername");
    fields.Operation<&AdminReportList::OnClickReporterUsername>("OnClickReporterUsername");
    fields.Operation<&AdminReportList::OnClickBanCurrentPlayer>("OnClickBanCurrentPlayer");
    fields.Operation<&AdminReportList::OnClickUnbanCurrentPlayer>("OnClickUnbanCurrentPlayer");
}

// Has to come before paging, picking or ban calls, which follow userReportsDialog without a null
// check.
void AdminReportList::Initialize(AdminUserReportsDialog& dialog) {
    userReportsDialog = &dialog;
    reportContents->ShowContents(false);
}

void AdminReportList::SetDisplayMode(bool ranking) {
    latestReportHeaderContainer->SetActive(!ranking);
    reroReportHeaderContainer->SetActive(ranking);
}

// Pages count from 0, so the last one is total - 1. With page 4 current, a call with 4 of 3 pages
// settles on page 2 and returns true. Only the upper end is limited, and with a total of 0 or less
// the given page is kept as it is.
bool AdminReportList::SetPageData(int32_t current, int32_t total) {
    const int32_t before = currentPage;
    totalPages = total;
    currentPage = total > 0 && current > total - 1 ? total - 1 : current;
    ShowPageIndicator();
    return currentPage != before;
}

void AdminReportList::ShowPageIndicator() {
    // The label counts from 1: page 0 of 3 reads "Page 1/3".
    pageIndicatorText->SetText("Page " + std::to_string(currentPage + 1) + "/" + std::to_string(totalPages));
}

void AdminReportList::OnClickNextPage(PickCursor&) {
    // On the last page this gives the current page back, as in min(2 + 1, 3 - 1) = 2, and no
    // request is made.
    const int32_t next = std::min(currentPage + 1, totalPages - 1);
    if (next == currentPage) return;
    // Has to be set before the refresh, which works out its start index from CurrentPage().
    currentPage = next;
    userReportsDialog->OnClickRefresh();
}

void AdminReportList::OnClickPreviousPage(PickCursor&) {
    // On the first page max(-1, 0) is 0 again, so nothing is requested.
    const int32_t previous = std::max(currentPage - 1, 0);
    if (previous == currentPage) return;
    currentPage = previous;
    userReportsDialog->OnClickRefresh();
}

void AdminReportList::ClearContents() {
    // Comes before the rows are destroyed, because it still recolours the selected row and then
    // lets go of it.
    DeselectCurrentEntry();
    for (const Ref<Object>& row : reportListContainer->Children()) row->Destroy();
}

// Also works with nothing selected, when it merely hides the pane; ClearContents and SelectEntry
// rely on that.
void AdminReportList::DeselectCurrentEntry() {
    reportContents->ShowContents(false);
    if (currentEntry) currentEntry->OnDeselect();
    currentEntry = nullptr;
}

int AdminReportList::RowCount() const {
    return static_cast<int>(reportListContainer->Children().size());
}

void AdminReportList::AddEntry(const UserReportData& report) {
    Ref<AdminReportEntry> row = reportEntryTemplate.Instantiate({.parent = reportListContainer.Get()});
    row->Initialize(*this, report);
}

void AdminReportList::AddEntry(const ReroReportData& user) {
    Ref<AdminReroReportedEntry> row = reroReportedEntryTemplate.Instantiate({.parent = reportListContainer.Get()});
    row->Initialize(*this, user);
}

void AdminReportList::SetUserName(const std::string& userName) {
    if (playerInfoText) playerInfoText->SetText("Reports for " + userName);
}

void AdminReportList::ResetScroll() {
    scrollArrowController->ResetScrolling();
}

// The highlight moves at once, while the pane stays hidden until the callback reports that the
// texts have arrived.
void AdminReportList::SelectEntry(AdminReportEntry& entry) {
    DeselectCurrentEntry();
    currentEntry = &entry;
    entry.OnSelect();
    reportContents->ShowContents(false);
    userReportsDialog->loadingOperation = true;
    PickableButton::maskAll = true;
    // The answer comes later, when the list may be gone, so the callback tests this reference
    // before it touches anything.
    Ref<AdminReportList> self = this;
    Ref<AdminReportEntry> picked = &entry;
    reportContents->Initialize(*userReportsDialog, entry, [self, picked](bool loaded) {
        if (!self) return;
        if (!loaded) {
            Log::Info("Retrieving report data failed");
            ShowModerationMessage("Could not retrieve report data...");
            // Only the row whose load failed loses its selection; a different row that has become
            // current keeps it.
            if (self->currentEntry == picked) self->DeselectCurrentEntry();
        }
        self->reportContents->ShowContents(loaded);
        self->reportContents->ResetScroll();
        // Undone after success and failure alike, or the spinner would stay on and the buttons
        // masked.
        self->userReportsDialog->loadingOperation = false;
        PickableButton::ResetMasks();
    });
}

void AdminReportList::OnClickReportedUsername(PickCursor&) {
    // Without a picked report there is no user to go to.
    if (!currentEntry) return;
    const UserReportData& report = currentEntry->Report();
    userReportsDialog->GoToUserProfile(report.reportedID, report.reportedDisplayName);
}

void AdminReportList::OnClickReporterUsername(PickCursor&) {
    if (!currentEntry) return;
    const UserReportData& report = currentEntry->Report();
    userReportsDialog->GoToUserProfile(report.reporterID, report.reporterDisplayName);
}

// The first of two prompts: hours here, then the reason in OnBanDurationSet. Both are offered the
// values of the last known ban, so a moderator can change one and keep the other.
void AdminReportList::OnClickBanCurrentPlayer(PickCursor& cursor) {
    AdminPanelDialog* panel = userReportsDialog->Panel();
    if (!panel) return;
    const int player = CursorNumber(cursor);
    Ref<AdminReportList> self = this;
    panel->PopupModalDialog_Input(
        player, "Set ban duration in hours (0 = permanent)", std::to_string(lastBanHours), "Enter duration...",
        [self, player] {
            if (self) self->OnBanHoursEntered(player, self->userReportsDialog->Panel()->ModalInputText());
        },
        [] {});
}

void AdminReportList::OnBanHoursEntered(int playerNumber, const std::string& text) {
    int32_t hours = 0;
    // The whole text has to be one decimal number. "12" gives 12, while an empty text, "12h" or "
    // 12" is refused, and so is a number too large for int32_t, which from_chars reports as a
    // failure. A refusal ends here, without the second prompt.
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), hours);
    // A ban runs from no hours (for good) to as many as the seconds of the request can hold.
    if (failure != std::errc{} || end != text.data() + text.size() || hours < 0 || hours > MaxBanHours) {
        Log::Info("Could not parse ban hours: \"{}\"", text);
        ShowModerationMessage("Could not parse value");
        return;
    }
    // At the limit, 596523 * 3600 makes 2147482800 seconds, just under the int32_t maximum of
    // 2147483647; one more hour would exceed it.
    OnBanDurationSet(playerNumber, hours);
}

// Takes the hours as already checked, since the limit is applied in OnBanHoursEntered and not
// here.
void AdminReportList::OnBanDurationSet(int playerNumber, int32_t hours) {
    AdminPanelDialog* panel = userReportsDialog->Panel();
    if (!panel) return;
    Ref<AdminReportList> self = this;
    panel->PopupModalDialog_Input(
        playerNumber, "Set a reason for the ban", lastBanReason, "Enter reason...",
        [self, hours] {
            if (!self) return;
            const std::string reason = self->userReportsDialog->Panel()->ModalInputText();
            // The buttons stay masked from the confirmed reason until the answer, so no second ban
            // can be started with them in between.
            PickableButton::maskAll = true;
            self->ShowBanSpinner(true);
            self->SetBanInfoUILoading();
            // BanCurrentUser returns without calling back when the ID is empty, so the masks and
            // spinner have to be released here.
            if (self->userReportsDialog->CurrentPlayerId().empty()) {
                // Without a user there is nothing to ban: give the page back.
                Log::Error("Current player ID not set");
                self->ShowBanSpinner(false);
                PickableButton::ResetMasks();
                return self->ResetBanInfo();
            }
            self->userReportsDialog->BanCurrentUser(hours, reason, [self, hours, reason](bool success) {
                if (!self) return;
                self->ShowBanSpinner(false);
                PickableButton::ResetMasks();
                if (success) {
                    // Shows the values just sent without asking the back end again. The cast comes
                    // before the multiplication so that it is done in 64 bits; 24 hours become
                    // 86400 seconds, and 0 hours stay 0, which is shown as permanent.
                    self->SetBanInfo(static_cast<int64_t>(hours) * 3600, reason);
                    ShowModerationMessage("Player banned");
                } else {
                    Log::Info("Failed to ban user...");
                    ShowModerationMessage("Failed to ban player");
                    // The ban that stood before may stand still: show what the back end holds.
                    self->RefreshBanInfo();
                }
            });
        },
        [] {});
}

void AdminReportList::OnClickUnbanCurrentPlayer(PickCursor&) {
    PickableButton::maskAll = true;
    ShowBanSpinner(true);
    SetBanInfoUILoading();
    Ref<AdminReportList> self = this;
    // UnbanCurrentUser does not call back for an empty ID either, so this path has to undo the
    // masks and spinner itself.
    if (userReportsDialog->CurrentPlayerId().empty()) {
        Log::Error("Current player ID not set");
        ShowBanSpinner(false);
        PickableButton::ResetMasks();
        return ResetBanInfo();
    }
    userReportsDialog->UnbanCurrentUser([self](bool success) {
        if (!self) return;
        PickableButton::ResetMasks();
        self->ShowBanSpinner(false);
        ShowModerationMessage(success ? "Player unbanned" : "Failed to unban player");
        // Comes after the release above, because it masks the buttons and starts the spinner anew
        // for its own request. It runs whether or not the unban worked, so the text follows what
        // the back end holds.
        self->RefreshBanInfo();
    });
}

void AdminReportList::ShowBanSpinner(bool show) {
    if (banInfoSpinner) banInfoSpinner->SetActive(show);
}

void AdminReportList::RefreshBanInfo() {
    // Without the label there is nowhere to show a ban, so nothing is masked and no request is
    // sent.
    if (!banInfoText) return;
    PickableButton::maskAll = true;
    ShowBanSpinner(true);
    SetBanInfoUILoading();
    Ref<AdminReportList> self = this;
    // The moderator may go on to another player before this answer comes: only the latest look counts, or the ban of
    // one player would stand under the name of the next, and its prompt would offer that ban again.
    const int request = ++banRequest;
    SendModerationRequest(*this, "GetBanInfo", {{"playerID", userReportsDialog->CurrentPlayerId()}}, true,
                          [self, request](const ModerationAnswer& answer) {
                              // A stale answer leaves the masks and spinner alone as well, since
                              // the newer request still needs them. With looks 1 and 2 under way,
                              // answer 1 is ignored whenever it comes and answer 2 ends the
                              // loading.
                              if (!self || request != self->banRequest) return;
                              PickableButton::ResetMasks();
                              self->ShowBanSpinner(false);
                              if (answer.Failed()) {
                                  // A failed look puts the controls in the not banned state, which
                                  // brings the ban button back and clears what the prompt offers.
                                  self->ResetBanInfo();
                                  return Log::Info("Error while fetching ban info: {}", answer.error);
                              }
                              if (!answer.scriptData) return Log::Error("Could not parse script data");
                              // The back end counts in hours and SetBanInfo in seconds. A missing
                              // hoursToGo is read as 0, which SetBanInfo shows as permanent.
                              const int64_t hours = answer.scriptData->GetLong("hoursToGo").value_or(0);
                              self->SetBanInfo(hours * 3600, answer.scriptData->GetString("reason").value_or(""));
                          });
}

// A duration of 0 means a permanent ban, just as 0 hours does in the prompt. The values are
// remembered even where there are no controls to show them.
void AdminReportList::SetBanInfo(int64_t durationSeconds, const std::string& reason) {
    lastBanReason = reason;
    // Whole hours come back exactly, 172800 seconds as 48, while a rest of less than an hour is
    // dropped.
    lastBanHours = durationSeconds / 3600;
    const std::string duration =
        durationSeconds != 0 ? AdminPanelDialog::DurationToStringEnglish(durationSeconds) : "Permanent";
    if (banInfoText) banInfoText->SetText("Banned for:\n" + duration + "\n\nReason:\n" + reason);
    if (banPlayerButtonText) banPlayerButtonText->SetText("Update Ban");
    // SetBanInfoUILoading hid both buttons, so both have to be switched on again here.
    if (banPlayerButton) banPlayerButton->GetObject().SetActive(true);
    if (unbanPlayerButton) unbanPlayerButton->GetObject().SetActive(true);
}

// Also forgets the remembered ban, so the next prompt starts at 0 hours with an empty reason.
void AdminReportList::ResetBanInfo() {
    lastBanReason.clear();
    lastBanHours = 0;
    if (banInfoText) banInfoText->SetText("Not Banned");
    if (banPlayerButtonText) banPlayerButtonText->SetText("Ban Player");
    if (banPlayerButton) banPlayerButton->GetObject().SetActive(true);
    if (unbanPlayerButton) unbanPlayerButton->GetObject().SetActive(false);
}

// Hides both buttons until SetBanInfo or ResetBanInfo decides which of them to show. The
// remembered hours and reason are left as they are.
void AdminReportList::SetBanInfoUILoading() {
    if (banInfoText) banInfoText->SetText("Loading...");
    if (banPlayerButtonText) banPlayerButtonText->SetText("Ban Player");
    if (banPlayerButton) banPlayerButton->GetObject().SetActive(false);
    if (unbanPlayerButton) unbanPlayerButton->GetObject().SetActive(false);
}

const std::string& AdminReportList::BanText() const {
    // The method returns a reference, so the case without a label needs a string that outlives the
    // call.
    static const std::string none;
    return banInfoText ? banInfoText->Text() : none;
}

}  // namespace brambleton
