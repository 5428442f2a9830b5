/*
 * Runs the dialog that edits one animal's outfit mask. Initialize() shows it, builds a row for
 * each outfit number the library knows and stores a closure in onFinish. Clicks on rows change
 * only the rows' own state; OnClickOK() runs the closure, which writes the new mask and refreshes
 * the display that opened the dialog. Other code reaches the dialog through the static Instance,
 * which is set on creation.
 */
#include "game/saves/viewer/sfr_outfit_select_logic.h"

#include "engine/system/text/enum_names.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/unlocks/unlock_info.h"
#include "game/saves/unlocks/unlock_info_library.h"
#include "game/saves/viewer/stat_reader.h"

namespace brambleton {
namespace {

/// Outfit numbers that the dialog looks for, whether or not they are single bits.
constexpr int HighestOutfitNumber = 31;

}  // namespace

REGISTER_COMPONENT(SFROutfitToggle);
REGISTER_COMPONENT(SFROutfitSelectLogic);
REGISTER_COMPONENT(SFROutfitOkButton);

void SFROutfitToggle::Describe(Fields& fields) {
    fields.Required("toggle", toggle);
    fields.Required("toggleLabel", toggleLabel);
}

void SFROutfitToggle::Initialize(const std::string& name, bool on) {
    toggleLabel->SetText(name);
    SetOn(on);
}

void SFROutfitToggle::SetOn(bool on) {
    // The flag is what the new mask is built from; the image merely mirrors it.
    isOn = on;
    toggle->SetEnabled(on);
}

void SFROutfitSelectLogic::Describe(Fields& fields) {
    fields.Required("titleName", titleName);
    fields.Required("outfitToggleTemplate", outfitToggleTemplate);
    fields.Required("outfitToggleContainer", outfitToggleContainer);
}

void SFROutfitSelectLogic::OnCreate() {
    Instance = this;
    SetShown(false);
}

void SFROutfitSelectLogic::OnDestroy() {
    // Another dialog may have taken over the static since, so only its current holder clears it.
    if (Instance == this) Instance = nullptr;
}

void SFROutfitSelectLogic::SetShown(bool shown) {
    // Switches the children and not the dialog's own object, which therefore stays as it is while
    // the dialog is hidden.
    for (const Ref<Object>& child : GetObject().Children()) child->SetActive(shown);
}

void SFROutfitSelectLogic::Initialize(Animals animal, StatReader& statReader) {
    SetShown(true);
    titleName->SetText("Select outfits for " + EnumName(animal));
    SaveFileData& save = StatTracker::Instance().GetSaveFileDataForMainUser();
    const int mask = save.GetStat(Stats::OutfitsUnlocked).values.at(ToInt(animal));

    for (const Ref<Object>& row : outfitToggleContainer->Children()) row->DestroyNow();
    // A row's index is its bit number, so the list has to start empty for each animal.
    rows.clear();
    const UnlockInfoLibrary* library = UnlockInfoLibrary::Instance();
    for (int number = 1; library && number <= HighestOutfitNumber; ++number) {
        const UnLockInfo* unlock = library->GetOutfitUnlock(animal, number);
        if (!unlock) continue;
        // Taken before the push, so it is the index of the new row. Numbers without an unlock use
        // up no bit: if 1, 2 and 4 exist, they get bits 0, 1 and 2, and a mask of 5 ticks the rows
        // of 1 and 4.
        const int bit = static_cast<int>(rows.size());
        Ref<SFROutfitToggle> row = outfitToggleTemplate.Instantiate({.parent = outfitToggleContainer.Get()});
        row->Initialize(unlock->UpperString(), (mask >> bit & 1) != 0);
        rows.push_back(row);
    }

    // The reader is kept as a Ref and tested before use, as OK may come much later than this call.
    onFinish = [this, animal, reader = Ref(&statReader)] {
        int newMask = 0;
        for (int bit = 0; bit < static_cast<int>(rows.size()); ++bit) {
            // Rows that are on, off and on give 1 | 4 = 5.
            if (rows[bit]->IsOn()) newMask |= 1 << bit;
        }
        StatTracker::Instance()
            .GetSaveFileDataForMainUser()
            .GetStat(Stats::OutfitsUnlocked)
            .Set(ToInt(animal), newMask);
        if (reader) reader->Reload();
    };
}

void SFROutfitSelectLogic::OnClickOK() {
    if (onFinish) onFinish();
    // Dropped after use, so another OK without a new Initialize() writes nothing.
    onFinish = nullptr;
    SetShown(false);
}

void SFROutfitOkButton::Describe(Fields& fields) {
    fields.Required("dialog", dialog);
}

void SFROutfitOkButton::OnPointerClick(Button) {
    dialog->OnClickOK();
}

}  // namespace brambleton
