/*
 * Collects a report by one player on another and sends it or drops it. Initialize stores the facts
 * of the moment in reportInformation, OnClickSubmit adds the reason and comment and moves the
 * record out, and OnClickCancel discards it. A filled reportInformation therefore stands for a
 * report that is open and not yet sent. The answer goes to a static function, which needs no form
 * to be alive.
 */
#include "game/levelshare/reports/report_user_dialog.h"

#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "game/character/art/name_tag.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/platform/platform_services.h"
#include "game/core/state/game_state.h"
#include "game/cursors/pick_cursor.h"
#include "game/hud/chat_display.h"
#include "game/input/controller.h"
#include "game/levelshare/moderation/moderation_request.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/buttons/dropdown_menu.h"
#include "game/menus/buttons/small_buttons.h"
#include "game/menus/online_players/online_player_ui_system.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {
namespace {

constexpr float MessageSeconds = 3;

void Tell(std::string_view term, UserMsgPriority priority) {
    ShowReportMessage(term, MessageSeconds, priority);
}

}  // namespace

REGISTER_COMPONENT(ReportUserDialog);

void ReportUserDialog::Describe(Fields& fields) {
    fields.Optional("onlinePlayerUISystem", onlinePlayerUISystem);
    fields.Required("submitButton", submitButton);
    fields.Required("cancelButton", cancelButton);
    fields.Required("commentInputField", commentInputField);
    fields.Required("reportedUserName", reportedUserName);
    fields.Required("BRTNetIcon", BRTNetIcon);
    fields.Required("PSNVerifiedIcon", PSNVerifiedIcon);
    fields.Required("reasonDropdown", reasonDropdown);
    fields.Operation<&ReportUserDialog::OnClickSubmit>("OnClickSubmit");
    fields.Operation<&ReportUserDialog::OnClickCancel>("OnClickCancel");
    fields.Operation<&ReportUserDialog::ActivateCommentInputField>("ActivateCommentInputField");
}

void ReportUserDialog::OnCreate() {
    // The player list of the page that holds the form, unless content names another.
    if (!onlinePlayerUISystem) onlinePlayerUISystem = FindInParents<OnlinePlayerUISystem>();
}

void ReportUserDialog::Initialize(LobbyPlayer& reporter, LobbyPlayer& reportedUser) {
    // Repeats the search of OnCreate, for a form that did not yet stand under the player list when
    // it was created.
    if (!onlinePlayerUISystem) onlinePlayerUISystem = FindInParents<OnlinePlayerUISystem>();
    NameTag::UpdateIcons(&reportedUser, BRTNetIcon.Get(), PSNVerifiedIcon.Get(), false);
    reportedUserName->SetText(reportedUser.playerName);
    commentInputField->SetText("");
    reasonDropdown->ClearSelection();

    // The log and the level are those of this moment, whenever the form is sent.
    UserReports::ReportInformation report;
    report.reporterGSID = reporter.GSID;
    report.reportedGSID = reportedUser.GSID;
    report.reportedUsername = reportedUser.playerName;
    report.reportChatlog = ChatDisplay::GetChatLogAsString();
    report.reportLevelCode = GameState::GetInstance().currentSnapshotInfo.snapshotCode;
    // Replaces any record left from an earlier opening as a whole. Its reason and comment are
    // filled in only on submission, since the player can change them until then.
    reportInformation = std::move(report);
}

void ReportUserDialog::SetInventoryPage(InventoryPage* inventoryPage) {
    page = inventoryPage;
    // Its entries and badges stand on the page, so that the book shows and picks them with the rest of it.
    if (page) page->AddInstantiatedElements(GetObject());
}

// Unlike the level report's dialog, which masks every button while the player types, this form
// leaves its submit and cancel buttons free to pick.
void ReportUserDialog::ActivateCommentInputField(PickCursor& cursor) {
    PickableButton::AllowOnlyButtons({submitButton.Get(), cancelButton.Get()});
    Controller::LockInputField(
        *commentInputField, [](const std::string&) { PickableButton::ResetMasks(); }, true);
    IPlatformServices::Get().OpenVirtualKeyboard(&cursor, 0, 0, 10, 10);
}

void ReportUserDialog::OnClickSubmit() {
    const Ref<DropdownEntry> reason = reasonDropdown->SelectedEntry();
    // Checked before the record is taken, so that after the message the player can choose a reason
    // and submit the same report.
    if (!reason) return Tell("Network/ReportPlayerSelectReason", UserMsgPriority::hi);
    // A second click after the report was sent finds no record and ends here, so one opening of
    // the form sends one report at most.
    if (!reportInformation) return;
    UserReports::ReportInformation report = *std::move(reportInformation);
    // Moving the value out leaves the optional still engaged; only the reset makes it count as
    // empty for the check above.
    reportInformation.reset();
    // The entry's number is cast as it is, so the values of the dropdown's entries must match
    // those of UserReports::ReportReason.
    report.reportReason = static_cast<UserReports::ReportReason>(reason->EntryValue);
    report.reportComments = commentInputField->Text();
    // The form is hidden without waiting for the answer, which the player learns from a message.
    onlinePlayerUISystem->HideReportDialog();
    // The answer may come after the page has gone: what it decides lives in the static record.
    UserReports::Submit(std::move(report), &ReportUserDialog::OnReportAnswered);
}

void ReportUserDialog::OnReportAnswered(const std::string& reportedGSID, bool failed) {
    if (failed) return Tell("UndergroundComputer/ErrorSubmittingReport", UserMsgPriority::hi);
    UserReports::NotifyReportedUser(reportedGSID);
    Tell("Network/ReportSubmitted", UserMsgPriority::lo);
}

void ReportUserDialog::OnClickCancel() {
    reportInformation.reset();
    onlinePlayerUISystem->HideReportDialog();
}

// Sends the same event as a click on the background, so that whatever closes on such a click, as
// UserInfoPopup does, closes along with the form.
void ReportUserDialog::OnDialogClosed() {
    GameEventManager::SendEvent(PickCursorClickedBackgroundEvent{});
}

}  // namespace brambleton
