/*
 * Carries a level report from the opening of the form to the answer of the back end.
 * DisplayLevelInfo clears the form, asks for the player's earlier report and swaps the loading
 * text for the form once the answer is in. The chosen reason lives in selectedReason, which the
 * ticks only mirror, and OnClickSubmit sends it with the level's code and the comment. Both
 * answers come through callbacks that hold a reference to the dialog and test it before they touch
 * the dialog.
 */
#include "game/levelshare/reports/report_dialog.h"

#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "game/core/platform/platform_services.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/entries/thumbnail_display_slot.h"
#include "game/levelshare/moderation/moderation_request.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"

namespace brambleton {
namespace {

constexpr float MessageSeconds = 2;

void Tell(std::string_view term, UserMsgPriority priority) {
    ShowReportMessage(term, MessageSeconds, priority);
}

}  // namespace

REGISTER_COMPONENT(ReportDialog);

void ReportDialog::Describe(Fields& fields) {
    fields.Optional("undergroundComputer", undergroundComputer);
    fields.Required("panel", panel);
    fields.Required("thumbnailDisplaySlot", thumbnailDisplaySlot);
    fields.Required("levelNameText", levelNameText);
    fields.Required("loadingIndicatorText", loadingIndicatorText);
    fields.Required("reportArea", reportArea);
    fields.Required("deleteButton", deleteButton);
    fields.Required("commentInputField", commentInputField);
    fields.Required("reasons", reasons);
}

void ReportDialog::OnUpdate() {
    // The computer that holds the dialog, unless content names another.
    if (!undergroundComputer) undergroundComputer = FindInParents<UndergroundComputer>();
    using States = PickableBuildButton::BuildScreenStates;
    // Worked out anew on each update from the computer's state, so a change made to the panel's
    // visibility elsewhere does not last.
    panel->SetActive(PickableBuildButton::buildMenuCurrentState == States::ReportDialog &&
                     UndergroundComputer::IsHostPeer());
    // The book may show every tick again when its page comes back: only the chosen one stays.
    for (const Ref<ReportReason>& box : reasons) {
        if (box) box->SetChecked(box->reason == selectedReason);
    }
}

void ReportDialog::OnCreate() {
    if (!undergroundComputer) undergroundComputer = FindInParents<UndergroundComputer>();
    HideAllPanes();
}

void ReportDialog::OnStart() {
    SelectFirstReason();
}

// The first box in the list is the default. If the list or its first slot is empty, selectedReason
// keeps its value.
void ReportDialog::SelectFirstReason() {
    if (!reasons.empty() && reasons.front()) OnClickReason(*reasons.front());
}

void ReportDialog::HideAllPanes() {
    reportArea->SetActive(false);
    loadingIndicatorText->SetActive(false);
}

// What the last level left behind is cleared before the query goes out, so that an answer with an
// error or without a report leaves a blank form with the first reason chosen and no delete button.
// Only one of loading text and form is active at a time, and the callback swaps them.
void ReportDialog::DisplayLevelInfo(const std::string& levelCode, const std::string& levelName) {
    code = levelCode;
    SelectFirstReason();
    commentInputField->SetText("");
    deleteButton->GetObject().SetActive(false);
    levelNameText->SetText(levelName);
    thumbnailDisplaySlot->LoadThumbnail(code, levelName);
    reportArea->SetActive(false);
    loadingIndicatorText->SetActive(true);

    Ref<ReportDialog> self = this;
    // Takes null when there is no back end. That case and a failed query skip the earlier report
    // but still reach the swap at the end, so the player can write a report instead of staying at
    // the loading text.
    const auto show = [self](const GameSparksQuery* answer) {
        // An answer that comes after the player left the dialog changes nothing.
        if (!self || PickableBuildButton::buildMenuCurrentState != PickableBuildButton::BuildScreenStates::ReportDialog)
            return;
        if (answer && !answer->HasError()) {
            // A missing value means that the player has no report on this level. A stored 2, for
            // example, picks the box for Spam, fills in the comment and offers the delete button.
            // A number that no box carries leaves the first reason chosen.
            if (const int* reason = answer->GetResultData<int>("reportReason")) {
                for (const Ref<ReportReason>& box : self->reasons) {
                    if (box && static_cast<int>(box->reason) == *reason) {
                        self->OnClickReason(*box);
                        break;
                    }
                }
                if (const std::string* comment = answer->GetResultData<std::string>("reportComment"))
                    self->commentInputField->SetText(*comment);
                self->deleteButton->GetObject().SetActive(true);
            }
        }
        self->loadingIndicatorText->SetActive(false);
        self->reportArea->SetActive(true);
    };
    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!backEnd) return show(nullptr);
    std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
    // Connected before the query is sent, so that the answer cannot come before there is a
    // listener.
    query->FinishListeners.Connect(*this, [show](GameSparksQuery& answer) { show(&answer); });
    query->GetMyLevelReport(code);
}

void ReportDialog::OnClickReason(ReportReason& clickedReason) {
    for (const Ref<ReportReason>& box : reasons) {
        if (box) box->SetChecked(box.Get() == &clickedReason);
    }
    selectedReason = clickedReason.reason;
}

// No button can be picked while the player types; the callback of the input lock lifts the mask.
// It captures nothing, so it does not depend on the dialog. The virtual keyboard opens only for a
// known cursor.
void ReportDialog::ActivateCommentInputField(PickCursor* pickCursor) {
    PickableButton::maskAll = true;
    Controller::LockInputField(
        *commentInputField, [](const std::string&) { PickableButton::ResetMasks(); }, true);
    if (pickCursor) IPlatformServices::Get().OpenVirtualKeyboard(pickCursor, 0, 0, 10, 10);
}

void ReportDialog::OnClickSubmit(bool deleteReport) {
    PickableButton::maskAll = true;
    // Each loading operation added here is matched by one removal in the callback, which also
    // runs, as a failure, when there is no back end.
    undergroundComputer->AddLoadingOperation();
    Ref<ReportDialog> self = this;
    const auto answered = [self, deleteReport](bool failed) {
        // Done before the check of the dialog, because the masks are shared by all buttons and
        // would otherwise stay on if the dialog had gone.
        PickableButton::ResetMasks();
        if (!self) return;
        self->undergroundComputer->RemoveLoadingOperation();
        // Returns before the dialog is closed, so the reason and comment are still there for
        // another try.
        if (failed) return Tell("UndergroundComputer/ErrorSubmittingReport", UserMsgPriority::hi);
        Tell(deleteReport ? "UndergroundComputer/ReportDeleted" : "UndergroundComputer/ReportSubmitted",
             UserMsgPriority::lo);
        self->undergroundComputer->CloseReportDialog();
    };
    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!backEnd) return answered(true);
    std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
    query->FinishListeners.Connect(*this, [answered](GameSparksQuery& answer) { answered(answer.HasError()); });
    // Taking a report back uses the same request: the current reason and comment go along, and the
    // flag makes the difference.
    query->SubmitLevelReport(code, static_cast<int>(selectedReason), commentInputField->Text(), deleteReport);
}

}  // namespace brambleton
