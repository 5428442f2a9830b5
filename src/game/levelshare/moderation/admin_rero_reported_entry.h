#pragma once

#include "engine/system/math/color.h"
#include "game/levelshare/moderation/admin_user_reports_dialog.h"
#include "game/menus/buttons/pickable_button.h"

namespace brambleton {

class AdminReportList;
class Label;

/// A row of a ranking: a user, their reports (unseen of all, once some are seen) and the latest one's date. Picking it
/// opens that user's view.
class AdminReroReportedEntry : public PickableButton {
public:
    using ReroReportData = AdminUserReportsDialog::ReroReportData;

    void Describe(Fields& fields) override;
    void OnAccept(PickCursor& cursor) override;

    void Initialize(AdminReportList& reportList, const ReroReportData& user);
    const ReroReportData& User() const { return reportData; }

    static std::string CountText(const ReroReportData& user);

private:
    Ref<AdminReportList> reportList;
    ReroReportData reportData;
    Ref<Label> playerNameText;
    Ref<Label> reportCountText;
    Ref<Label> lastReportDateText;
    Ref<UiImage> bgImage;
    Color bgColorNormal = Color::White;
    Color bgColorSelected = Color::White;
};

}  // namespace brambleton
