/*
 * Runs an admin dialog that lists the featured level batches newest first, shows the level codes
 * of the selected one, and sends edits back to the server. A refresh rebuilds the batch rows from
 * the server's answer, and a click on a batch loads its contents into that row's entry and into
 * code rows. Edits change the entry in memory and mark it dirty, and nothing is submitted until
 * Save All sends the dirty entries one after another. The selected batch and the selected code are
 * shared by nearly all handlers, so both must be reset whenever their rows are destroyed. Answers
 * arrive later, so callbacks hold a Ref to the dialog and test it before touching it.
 */
#include "game/levelshare/moderation/admin_batch_management_dialog.h"

#include <algorithm>

#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "game/cursors/pick_cursor.h"
#include "game/levelshare/computer/featured_quick_info_pane.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/moderation/admin_panel_dialog.h"
#include "game/levelshare/moderation/featured_batch_entry.h"
#include "game/levelshare/moderation/moderation_request.h"
#include "game/menus/buttons/small_buttons.h"
#include "game/menus/widgets/scroll_arrow_controller.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"

namespace brambleton {
namespace {

constexpr const char* UnknownLevel = "<Unknown>";

/// The id of a batch record: a text, or a record that holds it under "$oid". Empty, with the reason, when neither.
std::string BatchIdOf(const GSData& record, std::string& why) {
    // Both {"_id": "abc"} and {"_id": {"$oid": "abc"}} give "abc". On success the reason is left
    // untouched, so the caller must pass it in empty and test it afterwards, not the id.
    const BCGSValue* id = record.Find("_id");
    if (!id) {
        why = "No _id in batch record";
        return {};
    }
    if (const std::shared_ptr<GSData> holder = record.GetGSData("_id")) {
        const std::optional<std::string> oid = holder->GetString("$oid");
        if (!oid) why = "No $oid in id container";
        return oid.value_or("");
    }
    const std::optional<std::string> text = record.GetString("_id");
    if (!text) why = "No _id in batch record";
    return text.value_or("");
}

}  // namespace

REGISTER_COMPONENT(AdminBatchManagementDialog);

// The other methods use most of these fields without a null test and so depend on their being
// required. The publish line itself is not listed, because UpdatePublishLine creates it from its
// template at run time.
void AdminBatchManagementDialog::Describe(Fields& fields) {
    fields.Required("adminPanelDialog", adminPanelDialog);
    fields.Required("featuredBatchEntryTemplate", featuredBatchEntryTemplate);
    fields.Required("publishLineTemplate", publishLineTemplate);
    fields.Required("featuredBatchListContainer", featuredBatchListContainer);
    fields.Required("featuredBatchCodeListArea", featuredBatchCodeListArea);
    fields.Required("featuredBatchCodeContainer", featuredBatchCodeContainer);
    fields.Required("featuredBatchNameButtonText", featuredBatchNameButtonText);
    fields.Required("featuredBatchPublishButtonText", featuredBatchPublishButtonText);
    fields.Required("featuredCodeRemoveButton", featuredCodeRemoveButton);
    fields.Required("featuredCodeMoveUpButton", featuredCodeMoveUpButton);
    fields.Required("featuredCodeMoveDownButton", featuredCodeMoveDownButton);
    fields.Required("loadingSpinner", loadingSpinner);
    fields.Required("batchListScrollController", batchListScrollController);
    fields.Required("codeListScrollController", codeListScrollController);
    fields.Operation<&AdminBatchManagementDialog::OnClickAddNewBatch>("OnClickAddNewBatch");
    fields.Operation<&AdminBatchManagementDialog::OnClickFeaturedBatchName>("OnClickFeaturedBatchName");
    fields.Operation<&AdminBatchManagementDialog::OnClickPublishAfter>("OnClickPublishAfter");
    fields.Operation<&AdminBatchManagementDialog::OnClickAddCode>("OnClickAddCode");
    fields.Operation<&AdminBatchManagementDialog::OnClickRemoveCode>("OnClickRemoveCode");
    fields.Operation<&AdminBatchManagementDialog::OnClickMoveCodeUp>("OnClickMoveCodeUp");
    fields.Operation<&AdminBatchManagementDialog::OnClickMoveCodeDown>("OnClickMoveCodeDown");
    fields.Operation<&AdminBatchManagementDialog::OnClickDeleteBatch>("OnClickDeleteBatch");
    fields.Operation<&AdminBatchManagementDialog::OnClickSaveAll>("OnClickSaveAll");
    fields.Operation<&AdminBatchManagementDialog::OnClickUpdateFeedNow>("OnClickUpdateFeedNow");
}

AdminPanelDialog* AdminBatchManagementDialog::Panel() const {
    return adminPanelDialog.Get();
}

// Null when the panel or its computer is absent, so callers must test the result.
FeaturedQuickInfoPane* AdminBatchManagementDialog::QuickInfoPane() const {
    UndergroundComputer* computer = adminPanelDialog ? adminPanelDialog->Computer() : nullptr;
    return computer ? computer->quickInfoPane.Get() : nullptr;
}

// The mask is one static flag for all pickable buttons and is not counted: the last call wins, and
// a single false undoes any number of earlier trues.
void AdminBatchManagementDialog::ShowMasked(bool busy) {
    loadingSpinner->SetActive(busy);
    if (busy) {
        PickableButton::maskAll = true;
    } else {
        PickableButton::ResetMasks();
    }
}

// The button bar is hidden first, since no code is selected yet. Once the list is in, the first
// row is selected, which after the sort is the batch with the latest publish time.
void AdminBatchManagementDialog::Initialize() {
    UpdateFeaturedCodeListButtonBar();
    Ref<AdminBatchManagementDialog> self = this;
    RefreshBatchList([self] {
        if (!self) return;
        const std::vector<Ref<FeaturedBatchEntry>> rows = self->BatchRows();
        if (!rows.empty()) {
            self->OnClickBatch(*rows.front());
        } else {
            self->UpdateFeaturedCodeListButtonBar();
        }
    });
}

// Only pulls the error and the "scriptData" part out of the query; the overload below does the
// parsing.
std::vector<AdminBatchManagementDialog::BatchListResult> AdminBatchManagementDialog::ProcessGetBatchListResult(
    const GameSparksQuery& query) {
    return ProcessGetBatchListResult(query.Error(), query.GetResultDataGSData("scriptData"));
}

// An error or missing data gives an empty list, not a failure the caller could tell from a server
// without batches. A bad record is logged and skipped, so one broken batch does not hide the
// others.
std::vector<AdminBatchManagementDialog::BatchListResult> AdminBatchManagementDialog::ProcessGetBatchListResult(
    const std::string& error, const std::shared_ptr<GSData>& scriptData) {
    std::vector<BatchListResult> batches;
    if (!error.empty()) {
        Log::Info("ERROR: {}", error);
        return batches;
    }
    if (!scriptData) {
        Log::Info("Failed to get data...");
        return batches;
    }
    const std::optional<std::vector<GSData>> records = scriptData->GetGSDataList("batches");
    if (!records) return batches;
    for (const GSData& record : *records) {
        std::string why;
        BatchListResult batch;
        batch.batchID = BatchIdOf(record, why);
        // The name is read only when the id was found, so the log keeps the first reason.
        if (why.empty()) {
            const std::optional<std::string> name = record.GetString("name");
            if (!name) why = "No batch name in record";
            batch.batchName = name.value_or("");
        }
        if (!why.empty()) {
            Log::Info("Error processing batch: {}", why);
            continue;
        }
        // A batch without a publish time counts as 0, which sorts it behind all positive times.
        batch.publishAfter = record.GetLong("publishAfter").value_or(0);
        batches.push_back(std::move(batch));
    }
    return batches;
}

// Collects the rows in display order. The publish line shares this container but is left out,
// since only children with a batch entry count.
std::vector<Ref<FeaturedBatchEntry>> AdminBatchManagementDialog::BatchRows() const {
    std::vector<Ref<FeaturedBatchEntry>> rows;
    for (const Ref<Object>& child : featuredBatchListContainer->Children()) {
        if (const Ref<FeaturedBatchEntry> row = child->Find<FeaturedBatchEntry>(); row && !row->IsCode())
            rows.push_back(row);
    }
    return rows;
}

std::vector<Ref<FeaturedBatchEntry>> AdminBatchManagementDialog::CodeRows() const {
    std::vector<Ref<FeaturedBatchEntry>> rows;
    for (const Ref<Object>& child : featuredBatchCodeContainer->Children()) {
        if (const Ref<FeaturedBatchEntry> row = child->Find<FeaturedBatchEntry>(); row && row->IsCode())
            rows.push_back(row);
    }
    return rows;
}

// Counts the batch rows above the publish line: for children A, B, line, C the result is 2. It is
// -1 when there is no line or it is not in the container.
int AdminBatchManagementDialog::PublishLinePlace() const {
    if (!publishLine) return -1;
    int above = 0;
    for (const Ref<Object>& child : featuredBatchListContainer->Children()) {
        if (child == publishLine) return above;
        if (child->Find<FeaturedBatchEntry>()) ++above;
    }
    return -1;
}

// The selection is dropped together with the rows. Otherwise OnClickBatch could compare a new row
// with a destroyed one. The publish line stays until UpdatePublishLine replaces it.
void AdminBatchManagementDialog::ClearBatchList() {
    currentBatchEntry = nullptr;
    for (const Ref<Object>& child : featuredBatchListContainer->Children()) {
        if (child->Find<FeaturedBatchEntry>()) child->Destroy();
    }
}

// Empties and hides the code area but leaves the selected batch alone, so UpdateBatchContents can
// call this first and then read the selection. The button bar is updated last because it depends
// on the cleared code selection.
void AdminBatchManagementDialog::ClearBatchContents() {
    for (const Ref<Object>& child : featuredBatchCodeContainer->Children()) child->Destroy();
    currentBatchCode = nullptr;
    featuredBatchCodeListArea->SetActive(false);
    UpdateFeaturedCodeListButtonBar();
}

// Throws away all rows, including those with unsaved edits, before asking the server. The finish
// callback runs after a failed or empty answer too, provided the dialog still exists.
void AdminBatchManagementDialog::RefreshBatchList(std::function<void()> onFinish) {
    ClearBatchList();
    ClearBatchContents();
    ShowMasked(true);
    GameSparksManager* backEnd = GameSparksManager::Instance();
    Ref<AdminBatchManagementDialog> self = this;
    // Shared by the normal answer and by the case without a backend, which passes null and ends
    // with an empty list.
    const auto answered = [self, onFinish](GameSparksQuery* query) {
        if (!self) return;
        // Unmask before the finish callback runs: Initialize selects a batch there, which masks
        // again for its own request, and a later unmask here would cancel that.
        self->ShowMasked(false);
        std::vector<BatchListResult> batches;
        if (query) {
            if (FeaturedQuickInfoPane* pane = self->QuickInfoPane()) pane->OnGetAdminBatchListResult(*query);
            batches = ProcessGetBatchListResult(*query);
        }
        // Latest publish time first, the order UpdatePublishLine expects. The stable sort keeps
        // batches with equal times in the server's order.
        std::stable_sort(batches.begin(), batches.end(), [](const BatchListResult& a, const BatchListResult& b) {
            return a.publishAfter > b.publishAfter;
        });
        for (const BatchListResult& batch : batches) {
            Ref<FeaturedBatchEntry> row =
                self->featuredBatchEntryTemplate.Instantiate({.parent = self->featuredBatchListContainer.Get()});
            row->InitializeBatch(batch.batchName, batch.batchID, *self);
            row->publishAfterUTC = batch.publishAfter;
        }
        self->UpdatePublishLine();
        if (onFinish) onFinish();
    };
    if (!backEnd) return answered(nullptr);
    std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
    // The listener is connected before the request goes out, so that an answer cannot arrive
    // unheard.
    query->FinishListeners.Connect(*this, [answered](GameSparksQuery& done) { answered(&done); });
    query->SendSimpleRequest("adminGetBatchList", {}, true);
}

// Puts the line between batches still to be published and those whose time has passed. With times
// 300, 200, 100 and now at 250, the loop stops at i = 0 and gives place 1, so the line stands
// between 300 and 200.
void AdminBatchManagementDialog::UpdatePublishLine() {
    if (publishLine) publishLine->DestroyNow();
    publishLine = publishLineTemplate.Instantiate({.parent = featuredBatchListContainer.Get()});
    const std::vector<Ref<FeaturedBatchEntry>> rows = BatchRows();
    // With no batches the line simply remains the only row.
    if (rows.empty()) return;
    const int64_t now = AdminPanelDialog::NowTicks();
    // This start value survives when no row has passed its time, and the line then goes below the
    // last row.
    int place = static_cast<int>(rows.size());
    // If even the first row is in the past, the line goes on top. The loop could not find this
    // case, as it looks for a future row followed by a past one.
    if (rows.front()->publishAfterUTC < now) {
        place = 0;
    } else {
        for (size_t i = 0; i + 1 < rows.size(); ++i) {
            if (rows[i]->publishAfterUTC >= now && rows[i + 1]->publishAfterUTC < now) {
                place = static_cast<int>(i + 1);
                break;
            }
        }
    }
    // A place is a position among batch rows, while SetSiblingIndex counts all children, so it is
    // translated through the row found there. Place equal to the row count has no such row and
    // uses the index after the last one.
    publishLine->SetSiblingIndex(place < static_cast<int>(rows.size()) ? rows[place]->GetObject().SiblingIndex()
                                                                       : rows.back()->GetObject().SiblingIndex() + 1);
}

// Remove, move up and move down act on the selected code, so they are shown only while there is
// one. Call this after each change of currentBatchCode.
void AdminBatchManagementDialog::UpdateFeaturedCodeListButtonBar() {
    const bool selected = static_cast<bool>(currentBatchCode);
    for (GenericButton* button :
         {featuredCodeRemoveButton.Get(), featuredCodeMoveUpButton.Get(), featuredCodeMoveDownButton.Get()})
        button->GetObject().SetActive(selected);
}

// A click on the batch already selected does nothing, so its contents are not requested again. The
// mask set here is lifted only by the callback, so UpdateBatchContents has to call it on each
// path, failures included.
void AdminBatchManagementDialog::OnClickBatch(FeaturedBatchEntry& entry) {
    if (currentBatchEntry == &entry) return;
    if (currentBatchEntry) currentBatchEntry->OnDeselect();
    currentBatchEntry = &entry;
    ShowMasked(true);
    entry.OnSelect();
    Ref<AdminBatchManagementDialog> self = this;
    UpdateBatchContents([self] {
        if (self) self->ShowMasked(false);
    });
}

// Creates the visible row only. The caller must keep the batch's codeList in the same order, and
// decides whether the batch becomes dirty.
Ref<FeaturedBatchEntry> AdminBatchManagementDialog::AddCodeRow(const std::string& code, const std::string& levelName,
                                                               bool atTop) {
    Ref<FeaturedBatchEntry> row = featuredBatchEntryTemplate.Instantiate({.parent = featuredBatchCodeContainer.Get()});
    row->InitializeCode(code, levelName, *this);
    if (atTop) row->GetObject().SetSiblingIndex(0);
    return row;
}

// Fills the code area for the selected batch, either from memory or from the server. A stored
// batch becomes editable only when its whole answer has been read.
void AdminBatchManagementDialog::UpdateBatchContents(std::function<void()> onFinish) {
    ClearBatchContents();
    featuredBatchCodeListArea->SetActive(true);
    const Ref<FeaturedBatchEntry> batch = currentBatchEntry;
    if (!batch) {
        if (onFinish) onFinish();
        return;
    }
    // This holds a plain pointer to the dialog, so the server callback may use it only after its
    // test of self.
    const auto selectFirstCode = [this] {
        const std::vector<Ref<FeaturedBatchEntry>> codes = CodeRows();
        if (!codes.empty()) {
            OnClickCode(*codes.front());
        } else {
            UpdateFeaturedCodeListButtonBar();
        }
    };
    // An unsaved batch has nothing stored to fetch, and for a dirty one the stored contents would
    // overwrite the edits. Both are drawn from the entry's own codeList.
    if (batch->batchID == FeaturedBatchEntry::UnsavedId || batch->dirty) {
        featuredBatchNameButtonText->SetText(batch->batchName);
        featuredBatchPublishButtonText->SetText(AdminPanelDialog::DateToStr(batch->publishAfterUTC));
        for (const std::string& code : batch->codeList) AddCodeRow(code, UnknownLevel, false);
        selectFirstCode();
        if (onFinish) onFinish();
        return;
    }
    // Until the stored contents arrive, the area shows the name alone and the batch may not be edited.
    featuredBatchNameButtonText->SetText(batch->batchName);
    featuredBatchPublishButtonText->SetText(AdminPanelDialog::DateToStr(batch->publishAfterUTC));
    Ref<AdminBatchManagementDialog> self = this;
    SendModerationRequest(
        *this, "adminGetBatchContents", {{"batchID", batch->batchID}}, true,
        [self, batch, onFinish, selectFirstCode](const ModerationAnswer& answer) {
            // Each failure ends here so that the finish callback still runs and the mask is
            // lifted. contentsKnown is not set, and MayEdit goes on refusing a batch that has
            // never loaded.
            const auto fail = [&](const std::string& why) {
                Log::Info("{}", why);
                if (onFinish) onFinish();
            };
            if (!self || !batch) return fail("ERROR: The batch is gone");
            if (answer.Failed()) return fail("ERROR: " + answer.error);
            if (!answer.scriptData) return fail("ERROR: No Script Data");
            const std::shared_ptr<GSData> stored = answer.scriptData->GetGSData("batch");
            if (!stored) return fail("ERROR: No batch in returned data");
            // Another batch may have been selected while the request was under way. The answer is
            // then still stored in its own entry, but the widgets, which now show the other batch,
            // are left alone.
            const bool stillShown = self->currentBatchEntry == batch;
            batch->SetBatchName(stored->GetString("name").value_or(batch->batchName));
            batch->publishAfterUTC = stored->GetLong("publishAfter").value_or(0);
            if (stillShown) {
                self->featuredBatchNameButtonText->SetText(batch->batchName);
                self->featuredBatchPublishButtonText->SetText(AdminPanelDialog::DateToStr(batch->publishAfterUTC));
            }
            const std::optional<std::vector<std::string>> codes = stored->GetStringList("codeList");
            if (!codes) return fail("ERROR: No level code list in batch");
            const std::shared_ptr<GSData> names = answer.scriptData->GetGSData("codeToLevelNames");
            if (!names) return fail("ERROR: No code-to-level name list");
            // The old list is cleared only after both the codes and the names were found, so an
            // incomplete answer does not empty it.
            batch->codeList.clear();
            for (const std::string& code : *codes) {
                const std::string name = names->GetString(code).value_or("");
                if (stillShown) self->AddCodeRow(code, name.empty() ? "???" : name, false);
                batch->codeList.push_back(code);
            }
            batch->contentsKnown = true;
            if (stillShown) selectFirstCode();
            if (onFinish) onFinish();
        });
}

void AdminBatchManagementDialog::OnClickCode(FeaturedBatchEntry& entry) {
    SelectCode(&entry);
}

// Deselecting comes first, so picking the selected row again leaves it selected. Null clears the
// selection and hides the button bar.
void AdminBatchManagementDialog::SelectCode(FeaturedBatchEntry* entry) {
    if (currentBatchCode) currentBatchCode->OnDeselect();
    currentBatchCode = entry;
    if (entry) entry->OnSelect();
    UpdateFeaturedCodeListButtonBar();
}

// A save submits the entire codeList. Editing a batch whose codes never arrived would mark it
// dirty and could replace the stored list with an incomplete one.
bool AdminBatchManagementDialog::MayEdit(const FeaturedBatchEntry& batch) const {
    if (batch.contentsKnown || batch.batchID == FeaturedBatchEntry::UnsavedId) return true;
    Log::Info("The codes of batch {} have not loaded; it cannot be edited", batch.batchName);
    ShowModerationMessage("The batch's codes have not loaded: it cannot be edited");
    return false;
}

// The batch exists only in this dialog until it is saved. It starts with publish time 0, so it
// counts as already past until a date is entered.
void AdminBatchManagementDialog::OnClickAddNewBatch(PickCursor& cursor) {
    Ref<AdminBatchManagementDialog> self = this;
    Panel()->PopupModalDialog_Input(
        cursor.localNumber, "Enter name for new batch:", "New Batch", "Enter batch name...",
        [self] {
            if (!self) return;
            Ref<FeaturedBatchEntry> row =
                self->featuredBatchEntryTemplate.Instantiate({.parent = self->featuredBatchListContainer.Get()});
            row->InitializeBatch(self->Panel()->ModalInputText(), FeaturedBatchEntry::UnsavedId, *self);
            row->publishAfterUTC = 0;
            // There is nothing on the server to load, so the empty code list is already the full
            // contents. This must be set before the row is selected and edited.
            row->contentsKnown = true;
            row->MarkDirty();
            self->OnClickBatch(*row);
            // The new row may change where past batches begin: with one row at 300 and now at 250,
            // adding this row at 0 moves the line from the bottom to between the two.
            self->UpdatePublishLine();
        },
        [] {});
}

// The callback keeps the batch that was selected at the click, so the new name goes to the batch
// the question was about.
void AdminBatchManagementDialog::OnClickFeaturedBatchName(PickCursor& cursor) {
    const Ref<FeaturedBatchEntry> batch = currentBatchEntry;
    if (!batch || !MayEdit(*batch)) return;
    Ref<AdminBatchManagementDialog> self = this;
    Panel()->PopupModalDialog_Input(
        cursor.localNumber, "Enter a new name for the batch:", batch->batchName, "Enter batch name...",
        [self, batch] {
            if (!self || !batch) return;
            batch->MarkDirty();
            batch->SetBatchName(self->Panel()->ModalInputText());
            self->featuredBatchNameButtonText->SetText(batch->batchName);
        },
        [] {});
}

void AdminBatchManagementDialog::OnClickPublishAfter(PickCursor& cursor) {
    const Ref<FeaturedBatchEntry> batch = currentBatchEntry;
    if (!batch || !MayEdit(*batch)) return;
    Ref<AdminBatchManagementDialog> self = this;
    Panel()->PopupModalDialog_Input(
        cursor.localNumber, "Enter a publish date <UTC> (YYYY/MM/DD HH:MM)",
        AdminPanelDialog::DateToStr(batch->publishAfterUTC), "YYYY/MM/DD HH:MM",
        [self, batch] {
            if (!self || !batch) return;
            const std::string text = self->Panel()->ModalInputText();
            int64_t ticks = 0;
            // Text that cannot be parsed leaves the batch's time, label and dirty flag as they
            // were.
            if (!AdminPanelDialog::StrToDate(text, ticks)) {
                Log::Info("Incorrect date format");
                return ShowModerationMessage("Incorrect date format");
            }
            batch->publishAfterUTC = ticks;
            self->featuredBatchPublishButtonText->SetText(text);
            batch->MarkDirty();
            // Only the line moves. The rows keep their order until the next RefreshBatchList sorts
            // them.
            self->UpdatePublishLine();
        },
        [] { Log::Info("Canceled"); });
}

void AdminBatchManagementDialog::OnClickAddCode(PickCursor& cursor) {
    const Ref<FeaturedBatchEntry> batch = currentBatchEntry;
    if (!batch || !MayEdit(*batch)) return;
    Ref<AdminBatchManagementDialog> self = this;
    Panel()->PopupModalDialog_Input(
        cursor.localNumber, "Enter a code to add to this batch:", "", "Enter code...",
        [self, batch] {
            if (!self || !batch) return;
            batch->MarkDirty();
            const std::string text = self->Panel()->ModalInputText();
            const std::optional<std::string> code = GameSparksQuery::SanitizeSnapshotCode(text);
            // A code that fails validation is logged and is added neither to the list nor to the
            // rows.
            if (!code) return Log::Info("Code didn't validate: {}", text);
            // The code goes to the front of the list, and its row to the top, so both keep the
            // same order.
            batch->codeList.insert(batch->codeList.begin(), *code);
            // If another batch is shown by now, the code stays in its own batch's list, but no row
            // is drawn among the other batch's codes.
            if (self->currentBatchEntry != batch) return;
            Ref<FeaturedBatchEntry> row = self->AddCodeRow(*code, UnknownLevel, true);
            self->SelectCode(row.Get());
        },
        [] { Log::Info("Canceled"); });
}

void AdminBatchManagementDialog::OnClickRemoveCode(PickCursor&) {
    const Ref<FeaturedBatchEntry> batch = currentBatchEntry;
    if (!currentBatchCode) return Log::Info("No code selected");
    if (!batch || !MayEdit(*batch)) return;
    // The position must be read before the row is destroyed, as it decides which code is selected
    // next.
    const int place = currentBatchCode->GetObject().SiblingIndex();
    currentBatchCode->GetObject().Destroy();
    // Cleared before SelectCode runs, which would otherwise call OnDeselect on the destroyed row.
    currentBatchCode = nullptr;
    const std::vector<Ref<FeaturedBatchEntry>> left = CodeRows();
    if (!left.empty()) {
        // Selects the row that takes the removed one's position, or the last one if the end was
        // removed: with position 2 and two rows left, min(2, 1) picks row 1.
        SelectCode(left[std::min<size_t>(static_cast<size_t>(place), left.size() - 1)].Get());
    }
    batch->RefreshCodeList(*featuredBatchCodeContainer);
    UpdateFeaturedCodeListButtonBar();
}

// Swaps the selected code with its neighbour; step is -1 for up and 1 for down. A move past either
// end is ignored: from place 0, step -1 gives target -1 and returns.
void AdminBatchManagementDialog::MoveCode(int step) {
    const Ref<FeaturedBatchEntry> batch = currentBatchEntry;
    if (!currentBatchCode || !batch || !MayEdit(*batch)) return;
    const std::vector<Ref<FeaturedBatchEntry>> rows = CodeRows();
    const auto at = std::ranges::find(rows, currentBatchCode);
    if (at == rows.end()) return;
    const auto place = at - rows.begin();
    const auto target = place + step;
    if (target < 0 || target >= static_cast<long>(rows.size())) return;
    // The target row's own sibling index is used, so the move stays right even if the container
    // holds children that are not code rows. The batch's list is refreshed afterwards, from the
    // new order.
    currentBatchCode->GetObject().SetSiblingIndex(rows[target]->GetObject().SiblingIndex());
    batch->RefreshCodeList(*featuredBatchCodeContainer);
}

void AdminBatchManagementDialog::OnClickMoveCodeUp(PickCursor&) {
    MoveCode(-1);
}

void AdminBatchManagementDialog::OnClickMoveCodeDown(PickCursor&) {
    MoveCode(1);
}

void AdminBatchManagementDialog::OnClickDeleteBatch(PickCursor& cursor) {
    if (!currentBatchEntry) return;
    Ref<AdminBatchManagementDialog> self = this;
    Panel()->ShowModalDialog(
        cursor.localNumber, "Are you sure you want to delete the batch \"" + currentBatchEntry->batchName + "\"?",
        false,
        [self] {
            if (self) self->OnConfirmDeleteCurrentBatch();
        },
        [] {});
}

// A batch that was never saved is unknown to the server, so its row is just removed. For a stored
// one the row goes only after the server confirms, and an error leaves it in place.
void AdminBatchManagementDialog::OnConfirmDeleteCurrentBatch() {
    const Ref<FeaturedBatchEntry> batch = currentBatchEntry;
    if (!batch) return;
    if (batch->batchID == FeaturedBatchEntry::UnsavedId) return RemoveBatch(*batch);
    Ref<AdminBatchManagementDialog> self = this;
    SendModerationRequest(*this, "adminDeleteFeaturedLevelBatch", {{"batchID", batch->batchID}}, false,
                          [self, batch](const ModerationAnswer& answer) {
                              if (!self || !batch) return;
                              if (answer.Failed()) {
                                  Log::Info("There was an error deleting the batch.");
                                  return ShowModerationMessage("Error deleting batch");
                              }
                              self->RemoveBatch(*batch);
                          });
}

// Leaves no batch selected, and the code area stays hidden until another batch is clicked.
void AdminBatchManagementDialog::RemoveBatch(FeaturedBatchEntry& batch) {
    batch.GetObject().Destroy();
    ClearBatchContents();
    currentBatchEntry = nullptr;
    currentBatchCode = nullptr;
    UpdateFeaturedCodeListButtonBar();
}

// The dirty rows are collected up front, so the run works on a fixed set. A click while a save is
// running is ignored.
void AdminBatchManagementDialog::OnClickSaveAll(PickCursor&) {
    std::vector<Ref<FeaturedBatchEntry>> edited;
    for (const Ref<FeaturedBatchEntry>& row : BatchRows()) {
        if (row->dirty) edited.push_back(row);
    }
    if (edited.empty() || saving) return;
    StartRoutine(DoSaveBatches(std::move(edited)));
}

// Saves the batches strictly one at a time, each waiting for the answer to the one before. The
// list is taken by value because the routine outlives the call that started it.
Routine AdminBatchManagementDialog::DoSaveBatches(std::vector<Ref<FeaturedBatchEntry>> batches) {
    saving = true;
    Log::Info("Saving batches...");
    ShowMasked(true);
    for (const Ref<FeaturedBatchEntry>& batch : batches) {
        // A row may have been destroyed while an earlier batch was being saved.
        if (batch) co_await StartRoutine(DoSaveBatch(batch));
    }
    ShowMasked(false);
    saving = false;
    if (FeaturedQuickInfoPane* pane = QuickInfoPane()) pane->RefreshAdminBatchList();
}

// Sends one batch as a whole and waits, frame by frame, until its answer has come. Failure is only
// logged, and the batch stays dirty, so the next Save All tries it again.
Routine AdminBatchManagementDialog::DoSaveBatch(Ref<FeaturedBatchEntry> batch) {
    Log::Info("Saving batch {}", batch->batchName);
    // Shared between the routine and the callback, so the flag stays valid for whichever of them
    // ends last.
    auto answered = std::make_shared<bool>(false);
    SendModerationRequest(*this, "adminSubmitLevelBatch",
                          {{"name", batch->batchName},
                           {"codeList", batch->codeList},
                           {"publishAfter", batch->publishAfterUTC},
                           {"batchID", batch->batchID}},
                          true, [batch, answered](const ModerationAnswer& answer) {
                              *answered = true;
                              // The flag is set before this test and the error return, since the
                              // waiting loop would otherwise never end in those cases.
                              if (!batch) return;
                              if (answer.Failed()) {
                                  return Log::Info("There was an error saving batch {} (ID = {}): {}", batch->batchName,
                                                   batch->batchID, answer.error);
                              }
                              const std::string id =
                                  answer.scriptData ? answer.scriptData->GetString("SetBatchID").value_or("") : "";
                              // Replaces the unsaved marker with the server's id, so later loads,
                              // saves and deletes name the stored batch. Without a returned id the
                              // entry keeps the one it had.
                              if (!id.empty()) {
                                  Log::Info("Set batch ID: {}", id);
                                  batch->batchID = id;
                              }
                              batch->contentsKnown = true;
                              batch->ClearDirtyFlag();
                              Log::Info("Saved {} successfully.", batch->batchName);
                          });
    while (!*answered) co_await NextFrame();
}

// One update at a time: further clicks are ignored until the answer comes. The flag is released
// before the error check, so a failed update can be tried again.
void AdminBatchManagementDialog::OnClickUpdateFeedNow(PickCursor&) {
    if (updatingFeed) return;
    updatingFeed = true;
    Ref<AdminBatchManagementDialog> self = this;
    SendModerationRequest(*this, "updateFeaturedLevelFeed", {}, false, [self](const ModerationAnswer& answer) {
        if (self) self->updatingFeed = false;
        if (answer.Failed()) {
            Log::Info("Error while updating featured level feed: {}", answer.error);
            return ShowModerationMessage("Error while updating featured level feed");
        }
        ShowModerationMessage("Featured level feed updated successfully");
    });
}

// The code list gets the scroll first, and the batch list only when the code list's controller
// returns false, so one scroll does not move both.
void AdminBatchManagementDialog::OnScrollPlus(PickCursor& cursor) {
    if (!codeListScrollController->OnPickCursorScrollPlus(cursor))
        batchListScrollController->OnPickCursorScrollPlus(cursor);
}

void AdminBatchManagementDialog::OnScrollMinus(PickCursor& cursor) {
    if (!codeListScrollController->OnPickCursorScrollMinus(cursor))
        batchListScrollController->OnPickCursorScrollMinus(cursor);
}

}  // namespace brambleton
