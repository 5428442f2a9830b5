/*
 * Draws one report as a row of four texts over a background and passes a pick on to the list that
 * holds it. Initialize copies the report and fills the texts once; after that, OnUpdate compares
 * the copy's acknowledged state with the one last coloured, so a change made through Report()
 * shows up without a further call. The list answers a pick by calling OnSelect and OnDeselect,
 * which change just the background.
 */
#include "game/levelshare/moderation/admin_report_entry.h"

#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/cursors/pick_cursor.h"
#include "game/levelshare/moderation/admin_panel_dialog.h"
#include "game/levelshare/moderation/admin_report_list.h"

namespace brambleton {

REGISTER_COMPONENT(AdminReportEntry);

void AdminReportEntry::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Required("dateText", dateText);
    fields.Required("reporterText", reporterText);
    fields.Required("reportedText", reportedText);
    fields.Required("typeText", typeText);
    fields.Required("bgImage", bgImage);
    fields.Optional("bgColorNormal", bgColorNormal);
    fields.Optional("bgColorSelected", bgColorSelected);
    fields.Optional("fontColorNormal", fontColorNormal);
    fields.Optional("fontColorAcknowledged", fontColorAcknowledged);
}

void AdminReportEntry::Initialize(AdminReportList& list, const UserReportData& report) {
    reportList = &list;
    reportData = report;
    bgImage->color = bgColorNormal;
    // This also sets colorAck, so the first update finds nothing to recolour.
    ColorTexts(reportData.acknowledged == 1);
    dateText->SetText(AdminPanelDialog::DateToStr(reportData.timestamp));
    reporterText->SetText(reportData.reporterDisplayName);
    reportedText->SetText(reportData.reportedDisplayName);
    typeText->SetText(AdminUserReportsDialog::GetReportReasonString(reportData.reportReason));
}

void AdminReportEntry::OnUpdate() {
    UpdateShown();
    // The value 1 alone counts as acknowledged; 0 or another number gives the normal font colour.
    const bool acknowledged = reportData.acknowledged == 1;
    if (acknowledged != colorAck) ColorTexts(acknowledged);
}

void AdminReportEntry::ColorTexts(bool acknowledged) {
    colorAck = acknowledged;
    for (Label* text : {dateText.Get(), reporterText.Get(), reportedText.Get(), typeText.Get()})
        text->color = acknowledged ? fontColorAcknowledged : fontColorNormal;
}

Color AdminReportEntry::TextColor() const {
    return dateText->color;
}

void AdminReportEntry::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    // reportList is null until Initialize has run, and a pick before that ends with the base
    // class.
    if (reportList) reportList->SelectEntry(*this);
}

void AdminReportEntry::OnSelect() {
    bgImage->color = bgColorSelected;
}

void AdminReportEntry::OnDeselect() {
    bgImage->color = bgColorNormal;
}

}  // namespace brambleton
