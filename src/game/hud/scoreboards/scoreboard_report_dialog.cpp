/*
 * Runs a report form on queries whose answers arrive later, in listeners. SetData has to supply
 * the level code before Initialize, which clears the form, hides it behind the loading indicator
 * and asks for an earlier report. Submitting and deleting share one path told apart by a flag, and
 * a successful answer updates the board's flagged state and closes the form. Requests share one
 * query slot, so only the newest is listened to. The button masks belong to PickableButton as a
 * whole, so whatever sets them here also arranges their reset.
 */
#include "game/hud/scoreboards/scoreboard_report_dialog.h"

#include "engine/assets/localization.h"
#include "engine/system/log.h"
#include "engine/ui/text_field.h"
#include "game/core/platform/platform_services.h"
#include "game/cursors/pick_cursor.h"
#include "game/hud/scoreboards/challenge_scoreboard.h"
#include "game/input/controller.h"
#include "game/menus/buttons/small_buttons.h"
#include "game/menus/user_message_manager.h"
#include "game/online/backend/session/game_sparks_manager.h"

namespace brambleton {
namespace {

constexpr float MessageSeconds = 2;

// Without a message manager the text is dropped silently, so callers need no test of their own.
void Tell(std::string_view term, UserMsgPriority priority) {
    if (UserMessageManager* messages = UserMessageManager::Instance()) {
        messages->UserMessage(Localization::Translate(term), MessageSeconds, priority, true);
    }
}

}  // namespace

REGISTER_COMPONENT(ScoreboardReportDialog);

void ScoreboardReportDialog::Describe(Fields& fields) {
    fields.Required("reasons", reasons);
    fields.Required("commentInputField", commentInputField);
    fields.Required("submitButton", submitButton);
    fields.Required("deleteButton", deleteButton);
    fields.Required("reportBoxContainer", reportBoxContainer);
    fields.Operation<&ScoreboardReportDialog::OnClickReason>("OnClickReason");
    fields.Operation<&ScoreboardReportDialog::OnClickSubmit>("OnClickSubmit");
    fields.Operation<&ScoreboardReportDialog::OnClickDelete>("OnClickDelete");
    fields.Operation<&ScoreboardReportDialog::OnClickBack>("OnClickBack");
    fields.Operation<&ScoreboardReportDialog::ActivateCommentInputField>("ActivateCommentInputField");
}

void ScoreboardReportDialog::OnCreate() {
    challengeScoreboard = Find<ChallengeScoreboard>();
}

void ScoreboardReportDialog::SelectFirstReason() {
    // Goes through the click handler so that the ticked box and selectedReason cannot disagree.
    if (!reasons.empty() && reasons.front()) OnClickReason(*reasons.front());
}

void ScoreboardReportDialog::OnClickReason(ReportReason& clickedReason) {
    for (ReportReason* box : reasons) {
        // Makes the boxes exclusive: comparing addresses ticks the clicked one and clears the rest
        // in a single pass.
        if (box) box->SetChecked(box == &clickedReason);
    }
    selectedReason = clickedReason.reason;
}

GameSparksQuery* ScoreboardReportDialog::NewQuery() {
    // A newer request replaces the one before, whose answer then goes unheard.
    if (query) query->FinishListeners.Disconnect(*this);
    GameSparksManager* backEnd = GameSparksManager::Instance();
    query = backEnd ? backEnd->CreateQuery(false) : nullptr;
    return query.get();
}

void ScoreboardReportDialog::Initialize() {
    // A report can only be looked up by level code, so without one the form is left as it was.
    if (levelCode.empty()) {
        Log::Warning("Level code isn't set!!!");
        return;
    }
    // These defaults are what the user sees when no earlier report comes back, and they clear
    // whatever was entered for another level.
    SelectFirstReason();
    commentInputField->SetText("");
    deleteButton->GetObject().SetActive(false);
    challengeScoreboard->ShowLoadingIndicator(true);
    reportBoxContainer->SetActive(false);

    GameSparksQuery* request = NewQuery();
    // With no back end there is nothing to wait for, so the empty form is shown straight away.
    if (!request) {
        challengeScoreboard->ShowLoadingIndicator(false);
        reportBoxContainer->SetActive(true);
        return;
    }
    // Connected before the request is sent, so that even an immediate answer finds its listener.
    request->FinishListeners.Connect(*this, [this](GameSparksQuery& answer) {
        if (answer.HasError()) return;
        // A null result means the user has not reported this level: the defaults stay and the
        // delete button remains hidden.
        if (const int* reason = answer.GetResultData<int>("reportReason")) {
            for (ReportReason* box : reasons) {
                // The back end gives the reason as a number, so it is matched against each box's
                // enum value. A number that fits no box leaves the first reason selected.
                if (box && static_cast<int>(box->reason) == *reason) OnClickReason(*box);
            }
            if (const std::string* comment = answer.GetResultData<std::string>("reportComment")) {
                commentInputField->SetText(*comment);
            }
            deleteButton->GetObject().SetActive(true);
        }
        challengeScoreboard->ShowLoadingIndicator(false);
        reportBoxContainer->SetActive(true);
    });
    request->GetMyLevelReport(levelCode);
}

void ScoreboardReportDialog::OnClickSubmit(bool deleteReport) {
    // Masks the buttons while the request is under way, so it cannot be sent twice. Each way out,
    // with or without an answer, has to call ResetMasks, or the buttons would stay masked.
    PickableButton::maskAll = true;
    challengeScoreboard->ShowLoadingIndicator(true);
    GameSparksQuery* request = NewQuery();
    if (!request) {
        PickableButton::ResetMasks();
        challengeScoreboard->ShowLoadingIndicator(false);
        Tell("UndergroundComputer/ErrorSubmittingReport", UserMsgPriority::hi);
        return;
    }
    request->FinishListeners.Connect(*this, [this, deleteReport](GameSparksQuery& answer) {
        PickableButton::ResetMasks();
        challengeScoreboard->ShowLoadingIndicator(false);
        if (answer.HasError()) {
            Tell("UndergroundComputer/ErrorSubmittingReport", UserMsgPriority::hi);
            // After a failure the form stays open with its contents, so the user can try again.
            return;
        }
        Tell(deleteReport ? "UndergroundComputer/ReportDeleted" : "UndergroundComputer/ReportSubmitted",
             UserMsgPriority::lo);
        // Submitting marks the level as flagged; deleting passes false and clears the mark.
        challengeScoreboard->SetFlaggedState(!deleteReport);
        OnClickBack();
    });
    request->SubmitLevelReport(levelCode, static_cast<int>(selectedReason), commentInputField->Text(), deleteReport);
}

void ScoreboardReportDialog::OnClickBack() {
    challengeScoreboard->ShowReportDialog(false);
}

void ScoreboardReportDialog::ActivateCommentInputField(PickCursor& cursor) {
    // Leaves only submit and delete usable during typing; the callback given to LockInputField
    // lifts the masks again.
    PickableButton::AllowOnlyButtons({submitButton.Get(), deleteButton.Get()});
    Controller::LockInputField(
        *commentInputField, [](const std::string&) { PickableButton::ResetMasks(); }, true);
    IPlatformServices::Get().OpenVirtualKeyboard(&cursor, 0, 0, 10, 10);
}

}  // namespace brambleton
