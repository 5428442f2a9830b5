/*
 * Keeps one row of the batch editor in step with its data. A row is set up either as a batch or as
 * a code, and that choice decides which dialog method a click reaches. MarkDirty and
 * ClearDirtyFlag change the edited flag and redraw the marker from it. Selecting a row only
 * recolours it; this class stores no selected state.
 */
#include "game/levelshare/moderation/featured_batch_entry.h"

#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/cursors/pick_cursor.h"
#include "game/levelshare/moderation/admin_batch_management_dialog.h"
#include "game/online/backend/queries/game_sparks_query.h"

namespace brambleton {

REGISTER_COMPONENT(FeaturedBatchEntry);

void FeaturedBatchEntry::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Required("bgImage", bgImage);
    fields.Required("label", label);
    fields.Required("dirtyMarker", dirtyMarker);
    fields.Optional("dirtyMarkerLabel", dirtyMarkerLabel);
    fields.Optional("SelectedBackgroundColor", SelectedBackgroundColor);
    fields.Optional("SelectedFontColor", SelectedFontColor);
    fields.Optional("DeselectedBackgroundColor", DeselectedBackgroundColor);
    fields.Optional("DeselectedFontColor", DeselectedFontColor);
}

// The marker follows the flag from the start, whatever state the page gave it.
void FeaturedBatchEntry::OnStart() {
    PickableButton::OnStart();
    ShowDirty();
}

void FeaturedBatchEntry::InitializeBatch(const std::string& name, const std::string& id,
                                         AdminBatchManagementDialog& dialog) {
    isCode = false;
    adminDialog = &dialog;
    batchID = id;
    SetBatchName(name);
    // Redraws the marker without resetting the flag: setting up a row does not clear an earlier
    // edit.
    ShowDirty();
    OnDeselect();
}

void FeaturedBatchEntry::InitializeCode(const std::string& levelCode, const std::string& name,
                                        AdminBatchManagementDialog& dialog) {
    isCode = true;
    adminDialog = &dialog;
    code = levelCode;
    levelName = name;
    // Only the shown text is formatted; `code` keeps the string as given, and RefreshCodeList
    // collects that one.
    label->SetText(GameSparksQuery::GetFormattedSnapshotCode(levelCode) + " - " + name);
    ShowDirty();
    OnDeselect();
}

void FeaturedBatchEntry::SetBatchName(const std::string& name) {
    batchName = name;
    label->SetText(name);
}

const std::string& FeaturedBatchEntry::LabelText() const {
    return label->Text();
}

void FeaturedBatchEntry::MarkDirty() {
    dirty = true;
    ShowDirty();
}

void FeaturedBatchEntry::ClearDirtyFlag() {
    dirty = false;
    ShowDirty();
}

void FeaturedBatchEntry::ShowDirty() {
    dirtyMarker->SetActive(dirty);
}

void FeaturedBatchEntry::OnSelect() {
    label->color = SelectedFontColor;
    if (dirtyMarkerLabel) dirtyMarkerLabel->color = SelectedFontColor;
    bgImage->color = SelectedBackgroundColor;
}

void FeaturedBatchEntry::OnDeselect() {
    label->color = DeselectedFontColor;
    if (dirtyMarkerLabel) dirtyMarkerLabel->color = DeselectedFontColor;
    bgImage->color = DeselectedBackgroundColor;
}

// Builds the list anew, so removed and moved rows are taken into account. Children without an
// entry, batch rows and empty codes are left out: code rows "A", "" and "B" give "A", "B".
void FeaturedBatchEntry::RefreshCodeList(const Object& codeListContainer) {
    codeList.clear();
    for (const Ref<Object>& child : codeListContainer.Children()) {
        const FeaturedBatchEntry* row = child->Find<FeaturedBatchEntry>();
        if (row && row->isCode && !row->code.empty()) codeList.push_back(row->code);
    }
    // Unconditional: a list that comes out the same still counts as an edit.
    MarkDirty();
}

void FeaturedBatchEntry::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    // There is no dialog until one of the two Initialize methods has run.
    if (!adminDialog) return;
    if (isCode) {
        adminDialog->OnClickCode(*this);
    } else {
        adminDialog->OnClickBatch(*this);
    }
}

}  // namespace brambleton
