/*
 * Gives each button of the computer's pages the behaviour of its job: when it shows, when it
 * lights up, what a pick selects and what is loaded into a level slot. Refresh starts the display
 * path, in which `PassesPageRules` can refuse and `ApplyVisibility` then switches the parts. The
 * buttons share a single selection, `SelectedEntry`, which must be changed together with the
 * `Selected` flag of the button concerned. The computer is told of a new selection last, and its
 * current state decides how that selection gets loaded.
 */
#include "game/levelshare/buttons/pickable_build_button.h"

#include <array>
#include <stdexcept>

#include "engine/assets/field_types.h"
#include "engine/assets/fields.h"
#include "engine/assets/localization.h"
#include "engine/net/net_object.h"
#include "engine/physics/collider.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_image.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/state/game_state.h"
#include "game/cursors/pick_cursor.h"
#include "game/levelshare/buttons/pickable_build_button_state.h"
#include "game/levelshare/computer/custom_portal.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/levelshare/sharing/share_dialog.h"
#include "game/online/backend/platform_feature_restrictions.h"

namespace brambleton {

REGISTER_COMPONENT(PickableBuildButton);

namespace {

using namespace build_button;

constexpr float slotPictureAlpha = 0.75f;

/// The jobs whose numbers lie past the range that the enumeration's names are read from.
struct FarJob {
    std::string_view name;
    Jobs job;
};
constexpr std::array farJobs{FarJob{"FeaturedShowMods", Jobs::FeaturedShowMods},
                             FarJob{"ArchivedCodeNotification", Jobs::ArchivedCodeNotification}};

}  // namespace

/// A page names a button's job, which may lie beyond the numbers that enumerations are read from.
template <>
struct FieldTraits<PickableBuildButton::BuildButtonJobs> {
    static void Load(PickableBuildButton::BuildButtonJobs& job, const FieldSource& source) {
        job = PickableBuildButton::ParseJob(source.text);
    }
};

PickableBuildButton::BuildButtonJobs PickableBuildButton::ParseJob(std::string_view name) {
    // The far jobs are searched first because `EnumFromName` cannot find them. A name that neither
    // knows throws, so a misspelt job stops the page from loading instead of giving a button with
    // the wrong job.
    for (const FarJob& far : farJobs)
        if (far.name == name) return far.job;
    if (std::optional<Jobs> found = EnumFromName<Jobs>(name)) return *found;
    throw std::invalid_argument("no button job " + std::string(name));
}

void PickableBuildButton::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Optional("job", job);
    fields.Optional("buildPage", buildPage);
    fields.Optional("ControlsLevelSlot", ControlsLevelSlot);
    fields.Optional("highlightedTexts", highlightedTexts);
    fields.Optional("highlightedImages", highlightedImages);
    fields.Optional("additionalImages", additionalImages);
    fields.Optional("additionalObjects", additionalObjects);
    fields.Optional("LevelImage", LevelImage);
    fields.Optional("SlotText", SlotText);
    fields.Optional("inputField", inputField);
    fields.Optional("needsnetworkIdentity", needsnetworkIdentity);
}

void PickableBuildButton::OnCreate() {
    PickableButton::OnCreate();
    if (needsnetworkIdentity) NetObject::Of(GetObject());
    ChangeListener(true);
}

void PickableBuildButton::OnDestroy() {
    ChangeListener(false);
    // The other buttons read the shared selection, so a destroyed button must not stay in it.
    if (SelectedEntry == this) SelectedEntry = nullptr;
}

void PickableBuildButton::ChangeListener(bool adding) {
    GameEventManager::ChangeListener<LanguageChangeEvent>(this, adding);
}

void PickableBuildButton::handleEvent(const GameEvent& event) {
    PickableButton::handleEvent(event);
    // Only the placeholder of an empty slot is translated again. A filled slot shows its level's
    // name, which does not depend on the language.
    if (event.Is<LanguageChangeEvent>() && !SlotHasLevel && SlotText)
        SlotText->SetText(Localization::Translate("Snapshot/Empty"));
}

void PickableBuildButton::OnAccept(PickCursor& cursor) {
    RunJob(cursor);
    PickableButton::OnAccept(cursor);
}

// A pick on a filled slot selects, while a pick on an empty slot loads the current selection into
// it. Nothing happens while a dialog is open or without a computer.
void PickableBuildButton::AcceptLevelSlot() {
    if (IsDialogState(State())) return;
    UndergroundComputer* computer = Computer();
    if (!computer) return;
    if (computer->IsPortalPopulated(ControlsLevelSlot)) {
        const Ref<ICustomPortal> portal = computer->GetPortalForSlot(ControlsLevelSlot).AsImplemented<ICustomPortal>();
        const std::optional<SnapshotInfo>* held = portal ? &portal->HeldSnapshot() : nullptr;
        // If the list on display also holds this slot's snapshot, its entry is selected in place
        // of the slot. A portal without a snapshot, or one whose snapshot is not listed, leaves
        // the slot itself as the target.
        const Ref<SnapshotEntry> shown =
            held && *held ? computer->FindSnapshotInDisplayList((*held)->code, (*held)->snapshotName) : nullptr;
        Button* target = shown ? shown->GetObject().FindInParents<PickableBuildButton>().Get() : nullptr;
        (target ? *target : *this).Select(true);
        return;
    }
    if (LoadableSelection()) LoadIntoSlot(ControlsLevelSlot);
}

// An empty slot reacts only while something loadable is selected; a filled one can be picked at
// any time.
bool PickableBuildButton::LevelSlotTakesPicks() const {
    const UndergroundComputer* computer = Computer();
    return (computer && computer->IsPortalPopulated(ControlsLevelSlot)) || LoadableSelection();
}

void PickableBuildButton::Enable(bool onOff) {
    PickableButton::Enable(onOff);
    if (inputField) inputField->SetEnabled(onOff);
}

void PickableBuildButton::SetAlpha(float newAlpha) {
    SetTextAlpha(buttonText.Get(), newAlpha);
    if (image) image->color.a = newAlpha;
}

void PickableBuildButton::SetTextAlpha(Label* textItem, float newAlpha) {
    if (textItem) textItem->color.a = newAlpha;
}

void PickableBuildButton::Refresh() {
    if (job == Jobs::LevelSlot) {
        // A slot is shown without asking `JobWantsToShow`. Its colliders follow
        // `LevelSlotTakesPicks` and not its visibility, hence the false here and the loop below.
        Show(true, false);
        for (Collider* collider : PickColliders)
            if (collider) collider->SetEnabled(LevelSlotTakesPicks());
    } else if (!JobWantsToShow()) {
        Show(false, true);
    }
    SetAlpha(deactivatedInBook ? DeactivatedAlpha() : 1);
    if (job != Jobs::LevelSlot && JobWantsToShow()) Show(true, true);
    if (job == Jobs::FeaturedQuickPlayModeIndicator && buttonText)
        buttonText->SetText(GameState::GetLocalizedGameModeName(UndergroundComputer::quickPlayMode));
}

bool PickableBuildButton::PassesPageRules() const {
    const States state = State();
    // These three dialogs admit only buttons made for them: even an `AlwaysOn` button is hidden
    // while one is open. In other states `AlwaysOn` passes.
    if (state == States::ShareDialog || state == States::ReportDialog || state == States::AdminPanelDialog) {
        if (buildPage != state) return false;
    } else {
        if (buildPage != States::AlwaysOn && buildPage != state) return false;
        if (state == States::LevelCodesTab && buildPage == state && PlatformFeatureRestrictions::HideOnlineContent())
            return false;
    }
    // A peer that is not the host sees `TerminalLocked` and nothing else, and the host sees
    // everything but that. The page test above has to pass in both cases.
    if (!UndergroundComputer::IsHostPeer()) return job == Jobs::TerminalLocked;
    if (job == Jobs::TerminalLocked) return false;
    if (job == Jobs::EmptyPage) {
        const UndergroundComputer* computer = Computer();
        // In a list state the notice waits until the computer reports an empty page; in other
        // states it needs no such report.
        return !IsListState(state) || (computer && computer->ShowingEmptyPage());
    }
    return true;
}

void PickableBuildButton::Show(bool show, bool updateColliders) {
    if (!show) return ApplyVisibility(false, updateColliders);
    // A refusal by the page rules turns the colliders off even if the caller asked to leave them
    // alone, so that a hidden button cannot be picked.
    if (!PassesPageRules()) return ApplyVisibility(false, true);
    ApplyVisibility(true, updateColliders);
}

void PickableBuildButton::ApplyVisibility(bool visible, bool updateColliders) {
    if (buttonText) buttonText->SetEnabled(visible);
    if (updateColliders) {
        for (Collider* collider : PickColliders)
            if (collider) collider->SetEnabled(visible);
    }
    if (inputField) inputField->GetObject().SetActive(visible);
    if (image) image->SetEnabled(visible);
    for (UiImage* extra : additionalImages)
        if (extra) extra->SetEnabled(visible);
    // The comparison spares objects that are already in the wanted state another activation call.
    for (Object* extra : additionalObjects)
        if (extra && extra->IsActiveSelf() != visible) extra->SetActive(visible);
    if (LevelImage) LevelImage->SetEnabled(visible);
    if (SlotText) SlotText->SetEnabled(visible);

    // Worked out after visibility, because the highlight parts are separate images and labels that
    // must go dark with a hidden button.
    const bool highlighted = visible && Highlighted();
    for (UiImage* lit : highlightedImages)
        if (lit) lit->SetEnabled(highlighted);
    for (Label* lit : highlightedTexts)
        if (lit) lit->SetEnabled(highlighted);
}

bool PickableBuildButton::Highlighted() const {
    const UndergroundComputer* computer = Computer();
    const States state = State();
    switch (job) {
        case Jobs::PublishLevelType:
            // The order of the sibling buttons has to match the numbers of the level types: the
            // button with sibling index 2 lights up for the type numbered 2. The mode and view
            // toggles below depend on their order in the same way.
            return state == States::ShareDialog && computer && computer->shareDialog &&
                   static_cast<int>(computer->shareDialog->selectedLevelType) == SiblingIndex();
        case Jobs::LevelSlot:
            // A slot lights up when it is itself selected. Otherwise the codes tab compares the
            // entered code with the one loaded in the slot, and other states check whether the
            // selected snapshot is already loaded there.
            if (Selection() == this) return true;
            if (!computer) return false;
            if (state == States::LevelCodesTab) return computer->CodeEntryMatchesLoadedCodeInSlot(ControlsLevelSlot);
            return Selection() && computer->SnapshotAlreadyLoadedInSlot(*Selection(), ControlsLevelSlot);
        case Jobs::LevelCodes: return state == States::LevelCodesTab;
        case Jobs::LocalSaves:
        case Jobs::FeaturedLevels:
        case Jobs::RecentTab:
        case Jobs::FavoritesTab:
            return state == States::FeaturedLevelTab && computer && computer->IsTabHighlighted(job);
        case Jobs::DownloadedLevel:
        case Jobs::RecentCode:
        case Jobs::LocalSaveElement:
        case Jobs::FeaturedLevelSave:
        case Jobs::FavoriteEntry: return Selected;
        case Jobs::FeaturedModeToggle:
            return computer && static_cast<int>(computer->currentLevelType) == SiblingIndex();
        case Jobs::FeaturedViewToggle: return static_cast<int>(UndergroundComputer::currentViewMode) == SiblingIndex();
        default: return false;
    }
}

void PickableBuildButton::Select(bool allowDeselect) {
    // With `allowDeselect`, picking the selected button again clears the selection. So does
    // picking a slot whose level is already selected as an entry in the other pane.
    if (allowDeselect && (SelectedEntry == this || SlotEntryIsSelectedInOtherPane())) return DeselectLastSelected();
    // The old button's flag is cleared before the new one is set, so no two buttons stay marked.
    // This also holds when the same button is selected again.
    if (SelectedEntry) SelectedEntry->Selected = false;
    SelectedEntry = this;
    Selected = true;
    UndergroundComputer* computer = Computer();
    // Without a computer the selection still stands, but nobody is told of it.
    if (!computer) return;
    if (job == Jobs::LevelSlot)
        computer->OnSelectLevelSlot(*this);
    else
        computer->OnSelectEntry(this);
}

void PickableBuildButton::DeselectLastSelected() {
    if (SelectedEntry) SelectedEntry->Selected = false;
    SelectedEntry = nullptr;
    // Told only after the selection is empty, so a callback that reads it finds none.
    if (UndergroundComputer* computer = Computer()) computer->OnSelectEntry(nullptr);
}

bool PickableBuildButton::SelectedEntryHasCode() {
    const Ref<SnapshotEntry> entry = EntryOf(Selection());
    // A missing code and an empty one count alike.
    return entry && !entry->Code().value_or("").empty();
}

// Picks the loader by the computer's state and returns false if there is nothing to load. Tabs
// that list entries need a selected button, while the codes tab works from the computer's current
// code and needs none.
bool PickableBuildButton::LoadIntoSlot(LevelSlotEnum levelSlot) {
    UndergroundComputer* computer = Computer();
    if (!computer) return false;
    Button* selected = Selection();
    switch (State()) {
        case States::LevelCodesTab:
            // The code must have been validated and must not be archived.
            if (!computer->currentCodeValidated || computer->currentCodeArchived) return false;
            computer->LoadCurrentCodeIntoSlot(levelSlot, true);
            return true;
        case States::LocalSavesTab:
            if (!selected) return false;
            computer->LoadCurrentLocalSaveIntoSlot(*selected, levelSlot, true);
            return true;
        case States::FeaturedLevelTab: {
            if (!selected) return false;
            const Ref<SnapshotEntry> entry = EntryOf(selected);
            const FeaturedLevelData* level = entry ? &entry->LevelData() : nullptr;
            // A selection without an entry is treated as a local save, just like one marked
            // `isLocal`. Online levels go through the recent-code loader unless they are archived.
            if (!level || level->isLocal)
                computer->LoadCurrentLocalSaveIntoSlot(*selected, levelSlot, true);
            else if (!level->archived)
                computer->LoadCurrentRecentCodeIntoSlot(*selected, levelSlot, true);
            return true;
        }
        case States::RecentTab:
            if (!selected) return false;
            computer->LoadCurrentRecentCodeIntoSlot(*selected, levelSlot, true);
            return true;
        case States::FavoritesTab:
            if (!selected) return false;
            computer->LoadCurrentFavoriteIntoPortalSlot(*selected, levelSlot, true);
            return true;
        default: return false;
    }
}

void PickableBuildButton::SetComputerSlotAppearance(const std::string& levelName, const Image& levelImageSprite) {
    if (SlotText) SlotText->SetText(levelName);
    if (LevelImage) {
        LevelImage->SetImage(levelImageSprite);
        // Sets the alpha again as well, since clearing a slot leaves its picture fully
        // transparent.
        LevelImage->color = Color::White.WithAlpha(slotPictureAlpha);
    }
    SlotHasLevel = true;
}

void PickableBuildButton::ClearComputerSlotContents() {
    if (SlotText) SlotText->SetText(Localization::Translate("Snapshot/Empty"));
    // The picture is hidden through its alpha, because whether the image is enabled belongs to
    // `ApplyVisibility`, which would switch it on again at the next refresh.
    if (LevelImage) LevelImage->color = Color::White.WithAlpha(0);
    // An emptied slot has nothing left to select, and the computer hears of it through the usual
    // path.
    if (SelectedEntry == this) DeselectLastSelected();
    SlotHasLevel = false;
}

// Tells whether the other pane's selected entry is the same level as this slot's. Without this
// check, picking the slot would move the selection to it instead of clearing it.
bool PickableBuildButton::SlotEntryIsSelectedInOtherPane() const {
    const Button* selected = Selection();
    if (job != Jobs::LevelSlot || !selected || selected == this) return false;
    const Ref<SnapshotEntry> mine = EntryOf(this);
    const Ref<SnapshotEntry> theirs = EntryOf(selected);
    // Names alone do not settle it, since two snapshots may share one; the codes are compared
    // next.
    if (!mine || !theirs || mine->SnapshotName() != theirs->SnapshotName()) return false;
    const std::string myCode = mine->Code().value_or("");
    const std::string theirCode = theirs->Code().value_or("");
    // Two entries without codes match by name. If just one has a code they differ, and if both
    // have one the codes must be equal.
    return (myCode.empty() && theirCode.empty()) || (!theirCode.empty() && theirCode == myCode);
}

int PickableBuildButton::SiblingIndex() const {
    return GetObject().SiblingIndex();
}

}  // namespace brambleton
