/*
 * Fills the row of one level report and copies its comment to the clipboard when the row is
 * picked. Initialize has to run first, as it stores the comment that OnAccept later copies through
 * OnClickCopyReason.
 */
#include "game/levelshare/moderation/admin_level_report_entry.h"

#include "engine/system/os/clipboard.h"
#include "engine/ui/label.h"
#include "game/cursors/pick_cursor.h"
#include "game/levelshare/moderation/moderation_request.h"

namespace brambleton {

REGISTER_COMPONENT(AdminLevelReportEntry);

void AdminLevelReportEntry::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Required("reasonText", reasonText);
}

void AdminLevelReportEntry::Initialize(const std::string& reportType, const std::string& dateStr,
                                       const std::string& comment) {
    // Kept apart from the label, so that the copy carries neither date nor type.
    reason = comment;
    reasonText->SetText(dateStr + "\nType: " + reportType + "\nComment: " + comment);
}

void AdminLevelReportEntry::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    OnClickCopyReason(cursor);
}

void AdminLevelReportEntry::OnClickCopyReason(PickCursor&) {
    Clipboard::SetText(reason);
    ShowModerationMessage("Copied comment to clipboard");
}

}  // namespace brambleton
