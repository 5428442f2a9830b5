/*
 * Fills a ranking row with a user's name, report count and latest report date, and turns a pick
 * into a change of view. The pick goes through the list to the dialog's GoToUserProfile, so the
 * row itself needs no link to the dialog.
 */
#include "game/levelshare/moderation/admin_rero_reported_entry.h"

#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/cursors/pick_cursor.h"
#include "game/levelshare/moderation/admin_panel_dialog.h"
#include "game/levelshare/moderation/admin_report_list.h"

namespace brambleton {

REGISTER_COMPONENT(AdminReroReportedEntry);

void AdminReroReportedEntry::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Required("playerNameText", playerNameText);
    fields.Required("reportCountText", reportCountText);
    fields.Required("lastReportDateText", lastReportDateText);
    fields.Required("bgImage", bgImage);
    fields.Optional("bgColorNormal", bgColorNormal);
    fields.Optional("bgColorSelected", bgColorSelected);
}

std::string AdminReroReportedEntry::CountText(const ReroReportData& user) {
    // With 5 reports and none acknowledged the text is "5". With 2 of them acknowledged it is
    // "3/5", the open ones before the total, and with all 5 it is "0/5".
    if (user.acknowledgedReportCount == 0) return std::to_string(user.reportCount);
    return std::to_string(user.reportCount - user.acknowledgedReportCount) + "/" + std::to_string(user.reportCount);
}

void AdminReroReportedEntry::Initialize(AdminReportList& list, const ReroReportData& user) {
    reportList = &list;
    reportData = user;
    bgImage->color = bgColorNormal;
    playerNameText->SetText(user.playerDisplayName);
    reportCountText->SetText(CountText(user));
    lastReportDateText->SetText(AdminPanelDialog::DateToStr(user.latestTimestamp));
}

void AdminReroReportedEntry::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    // The ID and name come from the copy made in Initialize; until that has run, reportList is
    // null and the pick opens nothing.
    if (reportList) reportList->Dialog().GoToUserProfile(reportData.playerID, reportData.playerDisplayName);
}

}  // namespace brambleton
