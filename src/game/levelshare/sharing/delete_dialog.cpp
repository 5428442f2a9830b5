/*
 * Asks for confirmation before a shared level is deleted, and sends the deletion to the back end.
 * DisplayLevelInfo stores the level's code and holds back the delete area until a first query is
 * answered; OnClickSubmit later sends that stored code, so it relies on DisplayLevelInfo having
 * run. Each update shows or hides the panel from the build menu's shared state.
 */
#include "game/levelshare/sharing/delete_dialog.h"

#include "engine/ui/label.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/entries/thumbnail_display_slot.h"
#include "game/levelshare/moderation/moderation_request.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"

namespace brambleton {

REGISTER_COMPONENT(DeleteDialog);

void DeleteDialog::Describe(Fields& fields) {
    fields.Optional("undergroundComputer", undergroundComputer);
    fields.Required("panel", panel);
    fields.Required("thumbnailDisplaySlot", thumbnailDisplaySlot);
    fields.Required("levelNameText", levelNameText);
    fields.Required("loadingIndicatorText", loadingIndicatorText);
    fields.Required("deleteArea", deleteArea);
}

void DeleteDialog::OnUpdate() {
    // The computer that holds the dialog, unless content names another.
    if (!undergroundComputer) undergroundComputer = FindInParents<UndergroundComputer>();
    using States = PickableBuildButton::BuildScreenStates;
    panel->SetActive(PickableBuildButton::buildMenuCurrentState == States::DeleteDialog &&
                     UndergroundComputer::IsHostPeer());
}

void DeleteDialog::OnCreate() {
    if (!undergroundComputer) undergroundComputer = FindInParents<UndergroundComputer>();
    HideAllPanes();
}

void DeleteDialog::HideAllPanes() {
    deleteArea->SetActive(false);
    loadingIndicatorText->SetActive(false);
}

void DeleteDialog::DisplayLevelInfo(const std::string& levelCode, const std::string& levelName) {
    code = levelCode;
    levelNameText->SetText(levelName);
    thumbnailDisplaySlot->LoadThumbnail(code, levelName);
    deleteArea->SetActive(false);
    loadingIndicatorText->SetActive(true);

    // The question waits for the back end to answer once, so that the button is not pressed before it can work.
    Ref<DeleteDialog> self = this;
    // The answer may come after the dialog is gone or the computer has moved to another state.
    // Showing the delete area then would undo HideAllPanes, so both are tested first. What the
    // query answered is not looked at.
    const auto ready = [self] {
        if (!self || PickableBuildButton::buildMenuCurrentState != PickableBuildButton::BuildScreenStates::DeleteDialog)
            return;
        self->loadingIndicatorText->SetActive(false);
        self->deleteArea->SetActive(true);
    };
    GameSparksManager* backEnd = GameSparksManager::Instance();
    // With no back end the question shows at once, and a submit then ends in the failure message.
    if (!backEnd) return ready();
    std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
    query->FinishListeners.Connect(*this, [ready](GameSparksQuery&) { ready(); });
    query->GetMyLevelReport(code);
}

void DeleteDialog::OnClickSubmit() {
    // Buttons stay masked until the answer, so that a second press cannot send a second request.
    PickableButton::maskAll = true;
    undergroundComputer->AddLoadingOperation();
    Ref<DeleteDialog> self = this;
    const auto answered = [self](bool failed) {
        // The mask is shared by all buttons and would outlive this dialog, so it is lifted before
        // the test of self.
        PickableButton::ResetMasks();
        if (!self) return;
        self->undergroundComputer->RemoveLoadingOperation();
        ShowReportMessage(failed ? "UndergroundComputer/DeleteFailed" : "UndergroundComputer/DeleteConfirm", 2,
                          failed ? UserMsgPriority::hi : UserMsgPriority::lo);
        if (failed) return;
        self->undergroundComputer->OnClickDeleteConfirm();
    };
    GameSparksManager* backEnd = GameSparksManager::Instance();
    // Goes through the same callback as a real answer, which lifts the mask and ends the loading
    // operation begun above.
    if (!backEnd) return answered(true);
    std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
    query->FinishListeners.Connect(*this, [answered](GameSparksQuery& answer) { answered(answer.HasError()); });
    query->SetLevelApprovalStatus(code, DeletedByAuthor);
}

}  // namespace brambleton
