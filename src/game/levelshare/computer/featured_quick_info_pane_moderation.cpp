// What moderators do from the pane: rename, delete, approve and feature a shared level, and settle its reports.
#include <fmt/format.h>

#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "game/core/events/user_message_events.h"
#include "game/input/controller.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/featured_quick_info_pane.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/levelshare/moderation/admin_batch_management_dialog.h"
#include "game/menus/buttons/dropdown_menu.h"
#include "game/menus/buttons/small_buttons.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/records/featured_level_data.h"
#include "game/online/backend/session/game_sparks_manager.h"

namespace brambleton {
namespace {

constexpr float MessageSeconds = 2;

bool MainUserIsAdmin() {
    const GameSparksManager* backEnd = GameSparksManager::Instance();
    return backEnd && backEnd->MainUserIsAdmin();
}

// Gives all moderation messages the same duration; callers choose the priority and whether the
// message is tied to the current scene.
void ShowMessage(const std::string& text, UserMsgPriority priority, bool tiedToScene) {
    ShowUserMessage(
        {.Text = text, .Duration = MessageSeconds, .Priority = priority, .TiedToCurrentScene = tiedToScene});
}

}  // namespace

// The button may have no input field; the text then reads as empty, and SetAdminRenameText does
// nothing.
std::string FeaturedQuickInfoPane::AdminRenameText() const {
    return adminRenameField->inputField ? adminRenameField->inputField->Text() : "";
}

void FeaturedQuickInfoPane::SetAdminRenameText(const std::string& text) {
    if (adminRenameField->inputField) adminRenameField->inputField->SetText(text);
}

// Common path for the moderators' event requests. `fill` runs before this method returns, so
// callers may capture locals by reference in it; `onAnswer` runs later and must capture by value.
// Without a back end nothing is sent and `onAnswer` is never called.
void FeaturedQuickInfoPane::SendAdminRequest(const std::string& eventKey, std::function<void(GSEventData&)> fill,
                                             bool returnScriptData, std::function<void(GameSparksQuery&)> onAnswer) {
    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!backEnd) return;
    GSEventData data;
    if (fill) fill(data);
    std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
    // Connected before the request goes out, so even an immediate answer is heard. The listener is
    // registered with this pane because the handlers callers pass in use a plain `this`.
    query->FinishListeners.Connect(*this, [onAnswer = std::move(onAnswer)](GameSparksQuery& answered) {
        if (onAnswer) onAnswer(answered);
    });
    query->SendSimpleRequest(eventKey, std::move(data), returnScriptData);
}

void FeaturedQuickInfoPane::ActivateAdminRenameField() {
    // No end-of-edit callback is given: finishing the text sends nothing, and the rename goes out
    // only through OnClickApplyAdminRename.
    if (adminRenameField->inputField) Controller::LockInputField(*adminRenameField->inputField, nullptr, true);
}

void FeaturedQuickInfoPane::OnClickApplyAdminRename() {
    PickableBuildButton* selected = PickableBuildButton::SelectedEntry.Get();
    SnapshotEntry* entry = selected ? selected->Find<SnapshotEntry>() : nullptr;
    // The back end identifies a level by its code, so an entry without one, such as a save that
    // was never shared, cannot be renamed this way.
    if (!entry || entry->Code().value_or("").empty()) return;
    const std::string code = entry->Code().value_or("");
    // Code and new name are copied at the click, so selecting another level before the answer
    // arrives does not change what was requested.
    const std::string newName = AdminRenameText();
    SendAdminRequest(
        "adminRenameLevel",
        [&](GSEventData& data) {
            data.emplace_back("code", code);
            data.emplace_back("newName", newName);
        },
        false,
        [this](GameSparksQuery& query) {
            // On failure the typed name stays in the field for another try; it is cleared only
            // once the rename has succeeded.
            if (query.HasError()) {
                ShowMessage(Localization::Translate("UndergroundComputer/RenameFailed"), UserMsgPriority::hi, true);
                return Audio::Post("UI_Snapshot_Error", GetObject());
            }
            ShowMessage(Localization::Translate("UndergroundComputer/LevelRenamed"), UserMsgPriority::lo, true);
            SetAdminRenameText("");
        });
}

// First of two steps: this only raises the flag, and the request is sent by
// OnClickAdminConfirmDelete.
void FeaturedQuickInfoPane::OnClickAdminDelete() {
    adminDeleteEnabled = true;
}

void FeaturedQuickInfoPane::OnClickAdminCancelDelete() {
    adminDeleteEnabled = false;
}

void FeaturedQuickInfoPane::OnClickAdminConfirmDelete() {
    // Lowered before any check, so the confirmation ends even when nothing is selected or the
    // entry has no code.
    adminDeleteEnabled = false;
    PickableBuildButton* selected = PickableBuildButton::SelectedEntry.Get();
    SnapshotEntry* entry = selected ? selected->Find<SnapshotEntry>() : nullptr;
    if (!entry || entry->Code().value_or("").empty()) return;
    const std::string code = entry->Code().value_or("");
    SendAdminRequest(
        "adminDeleteLevel", [&](GSEventData& data) { data.emplace_back("code", code); }, false,
        [this](GameSparksQuery& query) {
            if (query.HasError()) {
                ShowMessage(Localization::Translate("UndergroundComputer/DeleteFailed"), UserMsgPriority::hi, true);
                return Audio::Post("UI_Snapshot_Error", GetObject());
            }
            ShowMessage(Localization::Translate("UndergroundComputer/LevelDeleted"), UserMsgPriority::lo, true);
        });
}

// Sends the chosen status for the selected level. It builds its own query instead of using
// SendAdminRequest because the answer has to be handled even if the pane no longer exists.
void FeaturedQuickInfoPane::OnAdminApprovalStatusDropdownValueChanged() {
    if (!MainUserIsAdmin()) return;
    PickableBuildButton* selected = PickableBuildButton::SelectedEntry.Get();
    SnapshotEntry* entry = selected ? selected->Find<SnapshotEntry>() : nullptr;
    const Ref<DropdownEntry> chosen = adminApprovalStatusDropdown->SelectedEntry();
    GameSparksManager* backEnd = GameSparksManager::Instance();
    // All early returns come before the mask is set; leaving after that point without a query
    // would keep every button blocked.
    if (!entry || !chosen || !backEnd) return;
    const int status = chosen->EntryValue;
    // Blocks all buttons until the answer comes, so no second status or other selection can be
    // made while this one is under way.
    PickableButton::maskAll = true;
    std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
    // The list entry can disappear while the request runs; the Ref lets the listener test for that
    // before writing to its record.
    Ref<SnapshotEntry> level = entry;
    // Captures nothing of the pane and is not bound to it, since the masks must be reset in any
    // case. The reset runs after success and error alike, while the record takes the new status
    // only on success.
    query->FinishListeners.ConnectForever([level, status](GameSparksQuery& answered) {
        if (!answered.HasError() && level) level->LevelData().approvalStatus = status;
        PickableButton::ResetMasks();
    });
    query->SetLevelApprovalStatus(entry->Code().value_or(""), status);
}

void FeaturedQuickInfoPane::OnClickAdminAddToBatch() {
    if (!MainUserIsAdmin()) return;
    PickableBuildButton* selected = PickableBuildButton::SelectedEntry.Get();
    SnapshotEntry* entry = selected ? selected->Find<SnapshotEntry>() : nullptr;
    const Ref<DropdownEntry> batch = adminFeaturedBatchDropdown->SelectedEntry();
    if (!entry || !batch) return;
    // The pointer form of any_cast yields null for an empty value or another type instead of
    // throwing, so an entry without an id ends in the log message.
    const std::string* batchID = std::any_cast<std::string>(&batch->EntryData);
    if (!batchID) return Log::Error("Batch has no batch ID");
    const std::string id = *batchID;
    const std::string code = GameSparksQuery::SanitizeSnapshotCode(entry->Code().value_or("")).value_or("");
    SendAdminRequest(
        "adminAddLevelsToBatch",
        [&](GSEventData& data) {
            data.emplace_back("batchID", id);
            // The event takes a list of codes, so even a single level is wrapped in one.
            data.emplace_back("codeList", std::vector<std::string>{code});
        },
        true,
        [](GameSparksQuery& query) {
            if (query.HasError()) {
                Log::Error("Error adding level to batch: {}", query.Error());
                return ShowMessage("Error adding level to batch", UserMsgPriority::lo, false);
            }
            ShowMessage("Level added to batch", UserMsgPriority::lo, false);
        });
}

// Differs from ToggleIgnoreReports only in the table of field, event, data key, error wording and
// button updater; the work is done in ToggleReportFlag.
void FeaturedQuickInfoPane::ToggleAcknowledgeReports(PickableBuildButton* selectedEntry) {
    ToggleReportFlag(selectedEntry,
                     {&FeaturedLevelData::hasNewReports, "adminMarkLevelReportsAcknowledged", "hasNewReports",
                      "acknowledging level reports", &FeaturedQuickInfoPane::UpdateAcknowledgeReportsButton});
}

void FeaturedQuickInfoPane::ToggleIgnoreReports(PickableBuildButton* selectedEntry) {
    ToggleReportFlag(selectedEntry, {&FeaturedLevelData::ignoreReports, "adminIgnoreLevelReports", "ignoreReports",
                                     "ignoring level reports", &FeaturedQuickInfoPane::UpdateIgnoreReportsButton});
}

// Flips one boolean of the level's record through a pointer to member. The entry is passed in by
// the caller, not read from the current selection.
void FeaturedQuickInfoPane::ToggleReportFlag(PickableBuildButton* selectedEntry, const ReportFlag& flag) {
    SnapshotEntry* entry = selectedEntry ? selectedEntry->Find<SnapshotEntry>() : nullptr;
    if (!entry) return;
    // The value to send is the opposite of the stored one: if hasNewReports is true, false is
    // sent, and after success the button reads "De-acknowledge Reports".
    const bool sent = !(entry->LevelData().*flag.field);
    const std::string code = GameSparksQuery::SanitizeSnapshotCode(entry->Code().value_or("")).value_or("");
    Ref<SnapshotEntry> level = entry;
    SendAdminRequest(
        flag.eventKey,
        [&](GSEventData& data) {
            data.emplace_back("code", code);
            data.emplace_back(flag.dataKey, sent);
        },
        true,
        [this, level, sent, flag](GameSparksQuery& query) {
            if (query.HasError()) {
                Log::Error("Error {}: {}", flag.doing, query.Error());
                return ShowMessage(fmt::format("Error {}", flag.doing), UserMsgPriority::lo, false);
            }
            // The record and the caption change only after the back end has accepted the value, so
            // a failed request leaves both as they were. The caption is updated even if the entry
            // is gone.
            if (level) level->LevelData().*flag.field = sent;
            (this->*flag.showButton)(sent);
        });
}

void FeaturedQuickInfoPane::RefreshAdminBatchList() {
    // The event carries no data: a null `fill` is skipped by SendAdminRequest.
    SendAdminRequest("adminGetBatchList", nullptr, true,
                     [this](GameSparksQuery& query) { OnGetAdminBatchListResult(query); });
}

void FeaturedQuickInfoPane::OnGetAdminBatchListResult(GameSparksQuery& query) {
    // Emptied before filling, otherwise each refresh would list the batches again below the old
    // ones.
    adminFeaturedBatchDropdown->ClearEntries();
    for (const AdminBatchManagementDialog::BatchListResult& batch :
         AdminBatchManagementDialog::ProcessGetBatchListResult(query)) {
        Ref<Object> entryObject = featuredBatchDropdownEntryTemplate.Instantiate();
        if (DropdownEntry* entry = entryObject->Find<DropdownEntry>()) {
            if (entry->buttonText) entry->buttonText->SetText(batch.batchName);
            // OnClickAdminAddToBatch reads this back as exactly std::string, so storing any other
            // type here would make it report a missing id.
            entry->EntryData = batch.batchID;
        }
        adminFeaturedBatchDropdown->AddEntry(*entryObject);
    }
}

// The caption names what the next click does, not the present state: with new reports waiting it
// offers to acknowledge them.
void FeaturedQuickInfoPane::UpdateAcknowledgeReportsButton(bool hasNewReports) {
    if (adminAcknowledgeReportsButton->buttonText) {
        adminAcknowledgeReportsButton->buttonText->SetText(hasNewReports ? "Acknowledge Reports"
                                                                         : "De-acknowledge Reports");
    }
}

// Here a true flag gives the undoing caption, the reverse of the acknowledge button, because true
// means reports are already being ignored.
void FeaturedQuickInfoPane::UpdateIgnoreReportsButton(bool ignoreReports) {
    if (adminIgnoreReportsButton->buttonText) {
        adminIgnoreReportsButton->buttonText->SetText(ignoreReports ? "Un-ignore Reports" : "Ignore Future Reports");
    }
}

}  // namespace brambleton
