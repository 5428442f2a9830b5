#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/objects/component.h"
#include "game/levelshare/moderation/admin_user_reports_dialog.h"

namespace brambleton {

class AdminReportEntry;
class Label;
class PickCursor;
class ScrollArrowController;
class UiImage;

/// The pane of one user report: who filed it on whom, the comments, the chat log, and its acknowledged tick.
class AdminReportContents : public Component {
public:
    using UserReportData = AdminUserReportsDialog::UserReportData;

    void Describe(Fields& fields) override;

    /// Loads the texts of the row's report; `onDataLoaded` hears whether that worked.
    void Initialize(AdminUserReportsDialog& dialog, AdminReportEntry& row, std::function<void(bool)> onDataLoaded);
    void ShowContents(bool onOff);
    void ResetScroll();
    void OnClickReporter(PickCursor& cursor);
    void OnClickReported(PickCursor& cursor);
    void OnClickCopyComment(PickCursor& cursor);
    void OnClickCopyChatLog(PickCursor& cursor);
    void OnClickAcknowledgeCheckbox(PickCursor& cursor);

    ScrollArrowController* Scroll() const { return scrollArrowController.Get(); }
    /// Null while no row's report is shown.
    UserReportData* Report() const;

private:
    void OnUpdate() override;

    Ref<AdminUserReportsDialog> userReportsDialog;
    Ref<AdminReportEntry> reportRow;
    Ref<Object> contentRect;
    Ref<Label> reporterButtonText;
    Ref<Label> reportedButtonText;
    Ref<Label> commentText;
    Ref<Label> chatLogText;
    Ref<UiImage> acknowledgedCheckmark;
    Ref<ScrollArrowController> scrollArrowController;
    std::string chatLog;
    std::string comments;
};

}  // namespace brambleton
