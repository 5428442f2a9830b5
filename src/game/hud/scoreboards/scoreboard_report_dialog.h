#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/objects/component.h"
#include "game/levelshare/reports/report_reason.h"
#include "game/online/backend/queries/game_sparks_query.h"

namespace brambleton {

class ChallengeScoreboard;
class GenericButton;
class PickCursor;
class TextField;

/// The report form that takes the challenge board's place: a reason, a comment, and the main user's report of the
/// level sent, changed or taken back on the back end.
class ScoreboardReportDialog : public Component {
public:
    void Describe(Fields& fields) override;

    /// Loads the user's report of the level, if any, into the form.
    void Initialize();
    void SetData(const std::string& code) { levelCode = code; }
    void OnClickReason(ReportReason& clickedReason);
    void OnClickSubmit(bool deleteReport);
    void OnClickDelete() { OnClickSubmit(true); }
    void OnClickBack();
    void ActivateCommentInputField(PickCursor& cursor);

    ReportReason::Reason SelectedReason() const { return selectedReason; }

private:
    void OnCreate() override;
    void OnStart() override { SelectFirstReason(); }
    void SelectFirstReason();
    /// Null without a back end.
    GameSparksQuery* NewQuery();

    Ref<ChallengeScoreboard> challengeScoreboard;
    std::string levelCode;
    std::vector<Ref<ReportReason>> reasons;
    ReportReason::Reason selectedReason = ReportReason::Reason::InappropriateTitle;
    Ref<TextField> commentInputField;
    Ref<GenericButton> submitButton;
    Ref<GenericButton> deleteButton;
    Ref<Object> reportBoxContainer;
    std::shared_ptr<GameSparksQuery> query;
};

}  // namespace brambleton
