/*
 * Turns clicks on one preset slot into calls on the selection overlay above it. Initialize gives
 * the slot its index, its text and the visibility of its delete button. Either click then searches
 * the parents for the overlay and passes on that index, and does nothing when no overlay is found.
 */
#include "game/tablet/overlays/tablet_preset_entry.h"

#include "game/cursors/pick_cursor.h"
#include "game/tablet/overlays/tablet_preset_select_overlay.h"
#include "game/tablet/widgets/tablet_button.h"
#include "game/tablet/widgets/tablet_text_label.h"

namespace brambleton {

REGISTER_COMPONENT(TabletPresetEntry);

void TabletPresetEntry::Describe(Fields& fields) {
    fields.Required("nameLabel", nameLabel);
    fields.Required("deleteButton", deleteButton);
    fields.Operation<&TabletPresetEntry::OnClickPresetEntry>("OnClickPresetEntry");
    fields.Operation<&TabletPresetEntry::OnClickDeleteButton>("OnClickDeleteButton");
}

void TabletPresetEntry::Initialize(int index, const std::string& presetName, bool showDelete) {
    presetIdx = index;
    nameLabel->SetText(presetName);
    deleteButton->GetObject().SetActive(showDelete);
}

// The label holds the only copy of the name this entry keeps, so changing its text changes the
// result.
std::string TabletPresetEntry::Name() const {
    return nameLabel->text();
}

bool TabletPresetEntry::DeleteShown() const {
    return deleteButton->GetObject().IsActiveSelf();
}

void TabletPresetEntry::OnClickPresetEntry(PickCursor*) {
    if (const Ref<TabletPresetSelectOverlay> overlay = FindInParents<TabletPresetSelectOverlay>())
        overlay->OnSelectPreset(presetIdx);
}

void TabletPresetEntry::OnClickDeleteButton(PickCursor*) {
    if (const Ref<TabletPresetSelectOverlay> overlay = FindInParents<TabletPresetSelectOverlay>())
        overlay->OnClickDeletePreset(presetIdx);
}

}  // namespace brambleton
