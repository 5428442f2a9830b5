/*
 * Declares a pickable row that owns a copy of its report, so it does not depend on the record it
 * was built from. The colours of background and texts are kept apart: selection drives the first,
 * the acknowledged state the second.
 */
#pragma once

#include "engine/system/math/color.h"
#include "game/levelshare/moderation/admin_user_reports_dialog.h"
#include "game/menus/buttons/pickable_button.h"

namespace brambleton {

class AdminReportList;
class Label;

/// A row of one user report: when, by whom, about whom and why. Picking it opens the report.
class AdminReportEntry : public PickableButton {
public:
    using UserReportData = AdminUserReportsDialog::UserReportData;

    void Describe(Fields& fields) override;
    void OnAccept(PickCursor& cursor) override;

    void Initialize(AdminReportList& reportList, const UserReportData& report);
    void OnSelect();
    void OnDeselect();

    // Writable on purpose of OnUpdate: a changed acknowledged value reaches the text colours at
    // the next update.
    UserReportData& Report() { return reportData; }
    const UserReportData& Report() const { return reportData; }
    Color TextColor() const;

private:
    void OnUpdate() override;
    void ColorTexts(bool acknowledged);

    Ref<AdminReportList> reportList;
    UserReportData reportData;
    Ref<Label> dateText;
    Ref<Label> reporterText;
    Ref<Label> reportedText;
    Ref<Label> typeText;
    Ref<UiImage> bgImage;
    // With these defaults a selected or acknowledged row looks like any other.
    Color bgColorNormal = Color::White;
    Color bgColorSelected = Color::White;
    Color fontColorNormal = Color::Black;
    Color fontColorAcknowledged = Color::Black;
    // The state the texts were last coloured for; it may lag behind reportData until the next
    // update.
    bool colorAck = false;
};

}  // namespace brambleton
