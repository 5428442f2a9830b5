/*
 * Shows one user report in detail: it requests the comments and chat log of the picked row, fills
 * the pane with them, and lets a moderator copy the texts, open either user's profile or toggle
 * the acknowledged mark. Names, IDs and the mark are read from the row through reportRow, not from
 * a copy, so row and pane agree. Initialize has to come first, because the profile and acknowledge
 * clicks do nothing without a row and a dialog.
 */
#include "game/levelshare/moderation/admin_report_contents.h"

#include "engine/system/log.h"
#include "engine/system/os/clipboard.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/cursors/pick_cursor.h"
#include "game/levelshare/moderation/admin_report_entry.h"
#include "game/levelshare/moderation/moderation_request.h"
#include "game/menus/widgets/scroll_arrow_controller.h"

namespace brambleton {

REGISTER_COMPONENT(AdminReportContents);

void AdminReportContents::Describe(Fields& fields) {
    fields.Required("contentRect", contentRect);
    fields.Required("reporterButtonText", reporterButtonText);
    fields.Required("reportedButtonText", reportedButtonText);
    fields.Required("commentText", commentText);
    fields.Required("chatLogText", chatLogText);
    fields.Required("acknowledgedCheckmark", acknowledgedCheckmark);
    fields.Required("scrollArrowController", scrollArrowController);
    fields.Operation<&AdminReportContents::OnClickReporter>("OnClickReporter");
    fields.Operation<&AdminReportContents::OnClickReported>("OnClickReported");
    fields.Operation<&AdminReportContents::OnClickCopyComment>("OnClickCopyComment");
    fields.Operation<&AdminReportContents::OnClickCopyChatLog>("OnClickCopyChatLog");
    fields.Operation<&AdminReportContents::OnClickAcknowledgeCheckbox>("OnClickAcknowledgeCheckbox");
}

// Null while there is no row, so callers test it. The pointer leads into the row's own data; code
// that waits for an answer holds a Ref to the row instead.
AdminReportContents::UserReportData* AdminReportContents::Report() const {
    return reportRow ? &reportRow->Report() : nullptr;
}

// Switches to the new row at once, while the texts follow with the answer. The callback, if given,
// gets true after the labels are filled, and false for a failed request, an answer without the
// record, or a pane or row that is gone or no longer current.
void AdminReportContents::Initialize(AdminUserReportsDialog& dialog, AdminReportEntry& row,
                                     std::function<void(bool)> onDataLoaded) {
    userReportsDialog = &dialog;
    reportRow = &row;
    Ref<AdminReportContents> self = this;
    Ref<AdminReportEntry> shown = &row;
    SendModerationRequest(*this, "adminGetUserReportDetails", {{"recordID", row.Report().recordID}}, true,
                          [self, shown, onDataLoaded = std::move(onDataLoaded)](const ModerationAnswer& answer) {
                              const auto done = [&](bool loaded) {
                                  if (onDataLoaded) onDataLoaded(loaded);
                              };
                              if (answer.Failed()) {
                                  Log::Info("Error in adminGetUserReportDetails response: {}", answer.error);
                                  return done(false);
                              }
                              if (!answer.scriptData) {
                                  Log::Info("Could not get scriptdata from response");
                                  return done(false);
                              }
                              const std::shared_ptr<GSData> record = answer.scriptData->GetGSData("foundRecord");
                              if (!record) {
                                  Log::Info("Could not get data record from response");
                                  return done(false);
                              }
                              // A newer row may have been picked meanwhile: that one's answer fills the pane.
                              if (!self || !shown || self->reportRow != shown) return done(false);
                              // A field absent from the record becomes empty text and does not
                              // fail the load.
                              self->comments = record->GetString("reportComments").value_or("");
                              self->chatLog = record->GetString("reportChatLog").value_or("");
                              const UserReportData& report = shown->Report();
                              self->reporterButtonText->SetText("Reported by: " + report.reporterDisplayName);
                              self->reportedButtonText->SetText("Reported user: " + report.reportedDisplayName);
                              self->commentText->SetText("Comments: " + self->comments);
                              self->chatLogText->SetText("Chat Log:\n" + self->chatLog);
                              self->acknowledgedCheckmark->SetEnabled(report.acknowledged == 1);
                              done(true);
                          });
}

// Copies the mark from the row at each update, so code that changes it needs to touch the row's
// data only. Any value but 1 shows as not acknowledged.
void AdminReportContents::OnUpdate() {
    if (const UserReportData* report = Report()) acknowledgedCheckmark->SetEnabled(report->acknowledged == 1);
}

void AdminReportContents::ShowContents(bool onOff) {
    contentRect->SetActive(onOff);
}

void AdminReportContents::ResetScroll() {
    scrollArrowController->ResetScrolling();
}

void AdminReportContents::OnClickReporter(PickCursor&) {
    if (const UserReportData* report = Report(); report && userReportsDialog)
        userReportsDialog->GoToUserProfile(report->reporterID, report->reporterDisplayName);
}

void AdminReportContents::OnClickReported(PickCursor&) {
    if (const UserReportData* report = Report(); report && userReportsDialog)
        userReportsDialog->GoToUserProfile(report->reportedID, report->reportedDisplayName);
}

void AdminReportContents::OnClickCopyComment(PickCursor&) {
    // Takes the label as shown, so the copy starts with the heading "Comments: ".
    Clipboard::SetText(commentText->Text());
    ShowModerationMessage("Copied comment to clipboard");
}

void AdminReportContents::OnClickCopyChatLog(PickCursor&) {
    Clipboard::SetText(chatLogText->Text());
    ShowModerationMessage("Copied chat log to clipboard");
}

void AdminReportContents::OnClickAcknowledgeCheckbox(PickCursor&) {
    if (!Report() || !userReportsDialog) return;
    // Both blocks are set before the request leaves and lifted when its answer comes, so no second
    // toggle can be picked in between and cross the first.
    userReportsDialog->loadingOperation = true;
    PickableButton::maskAll = true;
    // Toggles the mark: 1 becomes 0, anything else becomes 1.
    const int32_t value = Report()->acknowledged == 1 ? 0 : 1;
    Ref<AdminReportContents> self = this;
    // Another row may be shown by the time the answer comes; the mark belongs to the one picked
    // now.
    Ref<AdminReportEntry> row = reportRow;
    SendModerationRequest(*this, "adminSetUserReportAcknowledged",
                          {{"recordID", Report()->recordID}, {"acknowledged", value}}, false,
                          [self, row, value](const ModerationAnswer& answer) {
                              // The blocks are lifted before the failure test, as a failed request
                              // would otherwise leave the buttons masked. The masks are shared by
                              // all buttons, so they are reset even if this pane is gone.
                              if (self && self->userReportsDialog) self->userReportsDialog->loadingOperation = false;
                              PickableButton::ResetMasks();
                              if (answer.Failed())
                                  return Log::Info("Error with adminSetUserReportAcknowledged query: {}", answer.error);
                              // The tick and the row's colours follow in the next frame.
                              if (row) row->Report().acknowledged = value;
                          });
}

}  // namespace brambleton
