#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/objects/component.h"
#include "game/levelshare/reports/report_reason.h"

namespace brambleton {

class GameSparksQuery;
class Label;
class PickableBuildButton;
class PickCursor;
class TextField;
class ThumbnailDisplaySlot;
class UndergroundComputer;

/// The computer's dialog in which a player reports a shared level: it shows the player's earlier report on it, if
/// any, and sends a new one, a changed one, or takes it back.
class ReportDialog : public Component {
public:
    void Describe(Fields& fields) override;

    void DisplayLevelInfo(const std::string& code, const std::string& levelName);
    void OnClickReason(ReportReason& clickedReason);
    void OnClickSubmit(bool deleteReport);
    void OnClickDelete() { OnClickSubmit(true); }
    void ActivateCommentInputField(PickCursor* pickCursor);
    void HideAllPanes();
    void OnClose() { HideAllPanes(); }

    ReportReason::Reason SelectedReason() const { return selectedReason; }
    const std::string& Code() const { return code; }

private:
    void OnCreate() override;
    /// The dialog shows only while the computer is in its state, and only on the host.
    void OnUpdate() override;
    void OnStart() override;
    void SelectFirstReason();

    Ref<UndergroundComputer> undergroundComputer;
    Ref<Object> panel;
    Ref<ThumbnailDisplaySlot> thumbnailDisplaySlot;
    Ref<Label> levelNameText;
    Ref<Object> loadingIndicatorText;
    Ref<Object> reportArea;
    Ref<PickableBuildButton> deleteButton;
    Ref<TextField> commentInputField;
    std::vector<Ref<ReportReason>> reasons;
    ReportReason::Reason selectedReason = ReportReason::Reason::InappropriateTitle;
    std::string code;
};

}  // namespace brambleton
