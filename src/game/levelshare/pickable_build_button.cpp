/*
 * Runs the buttons of the level computer from one table, in which a job's row names what a click
 * does and when the button shows. A click passes from OnAccept to RunJob, which calls the row's
 * function; Refresh asks the same row, adds the page rules and switches the button's parts on or
 * off. The open page, the selected button and the computer are shared by all buttons, and actions
 * on a level read the selection from there. Level slots have no row: their clicks and colliders
 * depend on what the slot holds.
 */
#include "game/levelshare/pickable_build_button.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/assets/field_types.h"
#include "engine/assets/fields.h"
#include "engine/assets/localization.h"
#include "engine/net/net_object.h"
#include "engine/physics/collider.h"
#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_image.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/game_state.h"
#include "game/cursors/pick_cursor.h"
#include "game/levelshare/custom_portal.h"
#include "game/levelshare/delete_dialog.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/levelshare/featured_quick_info_pane.h"
#include "game/levelshare/report_dialog.h"
#include "game/levelshare/report_reason.h"
#include "game/levelshare/share_dialog.h"
#include "game/levelshare/ugc_name_tag.h"
#include "game/levelshare/underground_computer.h"
#include "game/menus/book/inventory_book.h"
#include "game/net/lobby_manager.h"
#include "game/online/backend/game_sparks_manager.h"
#include "game/online/backend/platform_feature_restrictions.h"

namespace brambleton {

REGISTER_COMPONENT(PickableBuildButton);

namespace {

using Jobs = PickableBuildButton::BuildButtonJobs;
using States = PickableBuildButton::BuildScreenStates;
using Button = PickableBuildButton;

// Opacity of the picture in a filled slot; clearing the slot sets it to 0.
constexpr float slotPictureAlpha = 0.75f;

/// The jobs whose numbers lie past the range that the enumeration's names are read from.
struct FarJob {
    std::string_view name;
    Jobs job;
};
// A further job past that range needs a row here, or ParseJob cannot find its name.
constexpr std::array farJobs{FarJob{"FeaturedShowMods", Jobs::FeaturedShowMods},
                             FarJob{"ArchivedCodeNotification", Jobs::ArchivedCodeNotification}};

States State() {
    return Button::buildMenuCurrentState;
}

// The pages where playing and loading act on the selected entry. LevelCodesTab is not among them:
// there the entered code counts instead.
bool IsListState(States state) {
    return state == States::LocalSavesTab || state == States::FeaturedLevelTab || state == States::RecentTab ||
           state == States::FavoritesTab;
}

/// The dialogs in which the entries and slots take no part.
bool IsDialogState(States state) {
    // Compares by number, so the dialog states have to stay together in the enumeration, with
    // ShareDialog first and AdminPanelDialog last. A state put between these two counts as a
    // dialog.
    return state >= States::ShareDialog && state <= States::AdminPanelDialog;
}

// Null while no computer is set, so callers have to test it.
UndergroundComputer* Computer() {
    return Button::undergroundComputer.Get();
}

Button* Selection() {
    return Button::SelectedEntry.Get();
}

// Null both for no button and for a button without an entry, so that callers need only one test.
Ref<SnapshotEntry> EntryOf(const Button* button) {
    return button ? button->GetObject().Find<SnapshotEntry>() : nullptr;
}

/// A selection that can still go into a slot: not a slot itself, and not in a door already.
bool LoadableSelection() {
    const Button* selected = Selection();
    const UndergroundComputer* computer = Computer();
    return selected && computer && selected->job != Jobs::LevelSlot && !computer->SnapshotAlreadyLoaded(*selected);
}

bool SelectionHasCode() {
    return Button::SelectedEntryHasCode();
}

// The button is not used; the parameter is there to fit the Shown signature, so that the function
// can stand in the table.
bool PaneLocalDeletePrompt(const Button&) {
    return FeaturedQuickInfoPane::localDeleteEnabled;
}

bool PaneAdminDeletePrompt(const Button&) {
    return FeaturedQuickInfoPane::adminDeleteEnabled;
}

bool HasSelection(const Button&) {
    return Selection() != nullptr;
}

/// Load and play buttons: in a list a selection, on the code page a found code, in a dialog no rule of their own.
bool ShownForPlaying(const Button&) {
    const UndergroundComputer* computer = Computer();
    if (IsListState(State())) return Selection() != nullptr;
    if (State() == States::LevelCodesTab) return computer && computer->currentCodeValidated;
    return true;
}

// Stricter than ShownForPlaying: a level or code that is already in a door can still be played but
// is not offered for loading again.
bool ShownForLoading(const Button&) {
    const UndergroundComputer* computer = Computer();
    if (IsListState(State())) return LoadableSelection();
    if (State() == States::LevelCodesTab)
        return computer && computer->currentCodeValidated && !computer->CodeEntryAlreadyLoaded();
    return true;
}

bool ShownWhenArchived(const Button&) {
    const UndergroundComputer* computer = Computer();
    return computer && computer->currentCodeArchived;
}

using Accept = void (*)(UndergroundComputer& computer, Button& button, PickCursor& cursor);
using Shown = bool (*)(const Button& button);

// A null `accept` means that a click has no action of its own, a null `shown` that the page rules
// alone decide. A job without a row behaves as if both were null.
struct JobRule {
    Jobs job;
    Accept accept = nullptr;
    Shown shown = nullptr;
};

// Does nothing for the tab that is already lit or while the computer is loading, so repeated
// clicks do not open the same page again.
void OpenSpecial(FeaturedSpecialFilter::SpecialFilterType type, Jobs tab) {
    UndergroundComputer* computer = Computer();
    if (computer && !computer->IsTabHighlighted(tab) && !computer->CurrentlyLoading())
        computer->OpenSpecialFilterPage(type);
}

// Works as a toggle, because Select(true) on the selected entry deselects it. In a dialog the
// click is ignored, which keeps the selection that the dialog's own buttons act on.
void SelectOutsideDialogs(UndergroundComputer&, Button& button, PickCursor&) {
    if (!IsDialogState(State())) button.Select(true);
}

// The table is built at the first call and then stays in place for the rest of the run, so RuleOf
// can hand out pointers into it. Only the first row of a job is ever found. `accept` gets a
// computer that RunJob has tested; `shown` is also asked without one and has to test for itself.
const std::vector<JobRule>& JobRules() {
    using Special = FeaturedSpecialFilter::SpecialFilterType;
    using C = UndergroundComputer;
    static const std::vector<JobRule> rules{
        JobRule{Jobs::LevelCodes,
         [](C&, Button&, PickCursor&) {
             // The state is switched before the two calls at the end, so that they already see the
             // code page as the open one.
             UndergroundComputer* computer = Computer();
             if (!computer || State() == States::LevelCodesTab || computer->CurrentlyLoading()) return;
             Button::buildMenuCurrentState = States::LevelCodesTab;
             Button::DeselectLastSelected();
             computer->OnSelectLevelCodesTab();
         }},
        JobRule{Jobs::LocalSaves, [](C&, Button&, PickCursor&) { OpenSpecial(Special::Local, Jobs::LocalSaves); }},
        JobRule{Jobs::FeaturedLevels,
         [](C&, Button&, PickCursor&) {
             UndergroundComputer* computer = Computer();
             if (computer && !computer->IsTabHighlighted(Jobs::FeaturedLevels) && !computer->CurrentlyLoading())
                 computer->OnSelectFeaturedLevelTab(true, true);
         }},
        JobRule{Jobs::RecentTab, [](C&, Button&, PickCursor&) { OpenSpecial(Special::Recent, Jobs::RecentTab); }},
        JobRule{Jobs::FavoritesTab, [](C&, Button&, PickCursor&) { OpenSpecial(Special::Favourites, Jobs::FavoritesTab); }},
        JobRule{Jobs::CodeInputField, [](C& c, Button&, PickCursor& p) { c.ActivateCodeEntryField(&p); }},
        JobRule{Jobs::DownloadedLevel, SelectOutsideDialogs},
        JobRule{Jobs::RecentCode, SelectOutsideDialogs},
        JobRule{Jobs::LocalSaveElement, SelectOutsideDialogs},
        JobRule{Jobs::FeaturedLevelSave, SelectOutsideDialogs},
        JobRule{Jobs::FavoriteEntry, SelectOutsideDialogs},
        JobRule{Jobs::LoadLevelApply, [](C&, Button& b, PickCursor&) { Button::LoadIntoSlot(b.ControlsLevelSlot); },
         ShownForLoading},
        JobRule{Jobs::ClearCode, [](C& c, Button&, PickCursor&) { c.ClearAllSlots(); },
         [](const Button&) { return Computer() && Computer()->IsAnyPortalPopulated(); }},
        JobRule{Jobs::PasteCode, [](C& c, Button&, PickCursor&) { c.PasteCodeFromClipboard(); }},
        JobRule{Jobs::ArchivedCodeSaveLocally, [](C& c, Button&, PickCursor&) { c.OnClickSaveArchivedLevel(); },
         ShownWhenArchived},
        JobRule{Jobs::DeleteRecentElement, [](C& c, Button&, PickCursor&) { c.DeleteRecentCode(Selection()); },
         [](const Button&) { return Computer() && Computer()->IsTabHighlighted(Jobs::RecentTab); }},
        JobRule{Jobs::SaveCopy,
         [](C& c, Button&, PickCursor&) { c.CreateLocalSaveFromRecentEntry(Selection()); }, HasSelection},
        JobRule{Jobs::CopyCodeToClipboard,
         [](C& c, Button&, PickCursor&) { c.CopyCodeToClipboard(Selection()); },
         [](const Button&) { return SelectionHasCode(); }},
        JobRule{Jobs::Delete, [](C& c, Button&, PickCursor&) {
             // The click goes to the pane, not straight to the computer. The call that confirms a
             // deletion belongs to DeleteYes, which shows only while the pane's localDeleteEnabled
             // is set.
             if (Selection() && c.quickInfoPane) c.quickInfoPane->OnClickDeleteFile();
         },
         HasSelection},
        JobRule{Jobs::DeleteYes, [](C& c, Button&, PickCursor&) { c.OnClickConfirmDeleteLocalFile(); },
         PaneLocalDeletePrompt},
        JobRule{Jobs::DeleteSlash, nullptr, PaneLocalDeletePrompt},
        JobRule{Jobs::DeleteNo, [](C& c, Button&, PickCursor&) { if (c.quickInfoPane) c.quickInfoPane->OnClickCancelDeleteFile(); },
         PaneLocalDeletePrompt},
        JobRule{Jobs::GetCode, [](C& c, Button&, PickCursor&) { c.GetCodeForLocalSave(Selection(), nullptr); },
         [](const Button&) { return Selection() && !SelectionHasCode(); }},
        JobRule{Jobs::Rename, [](C& c, Button& b, PickCursor& p) {
             if (Selection()) c.RenamedLocalLevel(b, &p);
         },
         HasSelection},
        JobRule{Jobs::ContextualButtonBackground, nullptr, HasSelection},
        JobRule{Jobs::ToggleFavorite, [](C& c, Button&, PickCursor&) { c.ToggleFavorite(Selection()); },
         HasSelection},
        JobRule{Jobs::Descramble, [](C& c, Button&, PickCursor&) { c.DescrambleFile(Selection()); },
         [](const Button&) { return Selection() && GameState::DebugMode; }},
        JobRule{Jobs::PublishLevelType,
         [](C& c, Button& b, PickCursor&) {
             // The button's place among its siblings is taken as the level type: index 2 selects
             // the type with the value 2. The order of the buttons on the page therefore has to
             // match LevelTypes.
             if (c.shareDialog) c.shareDialog->selectedLevelType = static_cast<LevelTypes>(b.SiblingIndex());
         }},
        JobRule{Jobs::FeaturedModeToggle, [](C& c, Button& b, PickCursor&) {
             const int index = b.SiblingIndex();
             // A click on the mode that is already set is dropped, so the mode is not applied a
             // second time.
             if (index != static_cast<int>(c.currentLevelType)) c.SetFeaturedLevelMode(index, true);
         }},
        JobRule{Jobs::FeaturedSearchField, [](C& c, Button&, PickCursor& p) { c.ActivateAdvancedSearchField(&p); }},
        JobRule{Jobs::FeaturedSearchErase, [](C& c, Button&, PickCursor&) { c.OnClickAdvancedSearchErase(); },
         [](const Button&) {
             // An absent search term counts as an empty one, and both hide the button, as there is
             // nothing to erase.
             const UndergroundComputer* computer = Computer();
             return !computer || !computer->currentFilter.searchTerms.value_or("").empty();
         }},
        JobRule{Jobs::FeaturedQuickFilterButton, [](C& c, Button& b, PickCursor&) {
             const Ref<FeaturedQuickFilter> quick = b.GetObject().Find<FeaturedQuickFilter>();
             if (!quick) return Log::Error("Missing quickfilter component!");
             // An absent user id and an empty one are treated alike and take the plain quick
             // filter; only a filled one leads to ShowMyLevels.
             if (!quick->sortingFilter.restrictToUserId.value_or("").empty())
                 c.ShowMyLevels(quick->sortingFilter);
             else
                 c.OnClickQuickFilter(quick->sortingFilter, 0);
         }},
        JobRule{Jobs::FeaturedQuickInfoUsername, [](C& c, Button& b, PickCursor&) {
             const Ref<UGCNameTag> tag = b.GetObject().Find<UGCNameTag>();
             if (!tag) return Log::Error("No UGCNameTag found on Featured Quick Info Username");
             tag->OnClick(c);
         }},
        JobRule{Jobs::FeaturedPlayerLevelsBack, [](C& c, Button&, PickCursor&) { c.CloseLevelsByPlayer(); }},
        JobRule{Jobs::FeaturedViewToggle, [](C& c, Button& b, PickCursor&) {
             const int index = b.SiblingIndex();
             // The index stands for the view mode in the same way as for FeaturedModeToggle, and
             // the mode in use is again left alone.
             if (index != static_cast<int>(UndergroundComputer::currentViewMode)) c.SetFeaturedViewMode(index, true);
         }},
        JobRule{Jobs::FeaturedShareButton, [](C& c, Button&, PickCursor&) { c.OpenShareDialog(Selection()); },
         HasSelection},
        JobRule{Jobs::Share, [](C& c, Button&, PickCursor&) { c.OpenShareDialog(Selection()); }, HasSelection},
        JobRule{Jobs::FeaturedUpvoteButton, [](C& c, Button&, PickCursor&) { c.OnClickUpvote(); }, HasSelection},
        JobRule{Jobs::FeaturedDownvoteButton, [](C& c, Button&, PickCursor&) { c.OnClickDownvote(); },
         HasSelection},
        JobRule{Jobs::FeaturedAllowUnpublishedToggle,
         [](C& c, Button&, PickCursor&) { c.OnClickAllowUnpublishedToggle(); },
         [](const Button& b) {
             // The slot field works as a filter here: a button with this job shows only if it is
             // set to A. Moderators then get it in whatever mode the top panel is, other players
             // only in MyLevels, which takes a computer to find out.
             const UndergroundComputer* computer = Computer();
             return b.ControlsLevelSlot == Button::LevelSlotEnum::A &&
                    (UndergroundComputer::MainUserIsModerator() ||
                     (computer && computer->topPanelMode == UndergroundComputer::FeaturedLevelTopPanelModes::MyLevels));
         }},
        JobRule{Jobs::FeaturedReportButton, [](C& c, Button&, PickCursor&) { c.OpenReportDialog(Selection()); }},
        JobRule{Jobs::FeaturedViewReportsDialogButton,
         [](C& c, Button&, PickCursor&) { c.OpenViewReportsDialog(Selection()); }},
        JobRule{Jobs::FeaturedAdminRenameField, [](C& c, Button&, PickCursor&) { if (c.quickInfoPane) c.quickInfoPane->ActivateAdminRenameField(); }},
        JobRule{Jobs::FeaturedAdminRenameButton, [](C& c, Button&, PickCursor&) { if (c.quickInfoPane) c.quickInfoPane->OnClickApplyAdminRename(); }},
        JobRule{Jobs::FeaturedAdminDeleteForever, [](C& c, Button&, PickCursor&) { if (c.quickInfoPane) c.quickInfoPane->OnClickAdminDelete(); }},
        JobRule{Jobs::FeaturedAdminDeleteYes, [](C& c, Button&, PickCursor&) { if (c.quickInfoPane) c.quickInfoPane->OnClickAdminConfirmDelete(); },
         PaneAdminDeletePrompt},
        JobRule{Jobs::FeaturedAdminDeleteNo, [](C& c, Button&, PickCursor&) { if (c.quickInfoPane) c.quickInfoPane->OnClickAdminCancelDelete(); },
         PaneAdminDeletePrompt},
        JobRule{Jobs::FeaturedPlayNow, [](C& c, Button&, PickCursor& p) { c.OnClickPlayNow(&p, false); },
         ShownForPlaying},
        JobRule{Jobs::FeaturedPlayNowSuggested, [](C& c, Button&, PickCursor& p) { c.OnClickPlayNow(&p, true); },
         ShownForPlaying},
        JobRule{Jobs::FeaturedNextMode, [](C&, Button&, PickCursor&) { UndergroundComputer::NextQuickPlayMode(); },
         ShownForPlaying},
        JobRule{Jobs::FeaturedPrevMode, [](C&, Button&, PickCursor&) { UndergroundComputer::PrevQuickPlayMode(); },
         ShownForPlaying},
        JobRule{Jobs::FeaturedQuickPlayModeIndicator, nullptr, ShownForPlaying},
        JobRule{Jobs::FeaturedAdminAddToBatch, [](C& c, Button&, PickCursor&) { if (c.quickInfoPane) c.quickInfoPane->OnClickAdminAddToBatch(); }},
        JobRule{Jobs::FeaturedAcknowledgeReportsButton,
         [](C& c, Button&, PickCursor&) { if (c.quickInfoPane) c.quickInfoPane->ToggleAcknowledgeReports(Selection()); }},
        JobRule{Jobs::FeaturedIgnoreReportsButton,
         [](C& c, Button&, PickCursor&) { if (c.quickInfoPane) c.quickInfoPane->ToggleIgnoreReports(Selection()); }},
        JobRule{Jobs::Close,
         [](C&, Button&, PickCursor& cursor) {
             // Closes the book of the cursor that clicked; nothing happens if that cursor has
             // none.
             if (cursor.InventoryBookMenu) cursor.InventoryBookMenu->ForceClose();
         }},
        JobRule{Jobs::Next, [](C& c, Button&, PickCursor&) { c.OnClickNext(); },
         [](const Button&) { return Computer() && Computer()->ShouldShowNext(); }},
        JobRule{Jobs::Prev, [](C& c, Button&, PickCursor&) { c.OnClickPrev(); },
         [](const Button&) { return Computer() && Computer()->ShouldShowPrev(); }},
        JobRule{Jobs::PageIndicator, nullptr, [](const Button&) { return Computer() && Computer()->ShouldShowPageNumber(); }},
        JobRule{Jobs::ShareTwitter, [](C& c, Button&, PickCursor&) { if (c.shareDialog) c.shareDialog->OnClickShareTwitter(); }, HasSelection},
        JobRule{Jobs::ShareReddit, [](C& c, Button&, PickCursor&) { if (c.shareDialog) c.shareDialog->OnClickShareReddit(); }, HasSelection},
        JobRule{Jobs::CloseShareDialog, [](C& c, Button&, PickCursor&) { c.CloseShareDialog(); }},
        JobRule{Jobs::ShareDialogGetCode, [](C& c, Button&, PickCursor&) { if (c.shareDialog) c.shareDialog->OnClickGenerateCode(); }},
        JobRule{Jobs::ShareDialogPublish, [](C& c, Button&, PickCursor&) { if (c.shareDialog) c.shareDialog->OnClickPublish(); }},
        JobRule{Jobs::ShareDialogUnpublish, [](C& c, Button&, PickCursor&) { if (c.shareDialog) c.shareDialog->OnClickUnpublish(); }},
        JobRule{Jobs::CloseReportDialog, [](C& c, Button&, PickCursor&) { c.CloseReportDialog(); }},
        JobRule{Jobs::ReportDialogReason, [](C& c, Button& b, PickCursor&) {
             if (!Selection() || !c.reportDialog) return;
             // The button may sit below the object that carries the reason, hence the search
             // through its parents. The same job serves all reasons, and the component found tells
             // them apart.
             if (const Ref<ReportReason> reason = b.GetObject().FindInParents<ReportReason>())
                 c.reportDialog->OnClickReason(*reason);
         }},
        JobRule{Jobs::ReportDialogSubmit, [](C& c, Button&, PickCursor&) { if (c.reportDialog) c.reportDialog->OnClickSubmit(false); }},
        JobRule{Jobs::ReportDialogCustomReason,
         [](C& c, Button&, PickCursor& p) { if (c.reportDialog) c.reportDialog->ActivateCommentInputField(&p); }},
        JobRule{Jobs::ReportDialogDelete, [](C& c, Button&, PickCursor&) { if (c.reportDialog) c.reportDialog->OnClickDelete(); }},
        JobRule{Jobs::CloseViewReportsDialog, [](C& c, Button&, PickCursor&) { c.CloseViewReportsDialog(); }},
        JobRule{Jobs::CloseDeleteDialog, [](C& c, Button&, PickCursor&) { c.CloseDeleteDialog(); }},
        JobRule{Jobs::DeleteLevelButton, [](C& c, Button&, PickCursor&) { c.OpenDeleteDialog(Selection()); }},
        JobRule{Jobs::DeleteLevelConfirmButton, [](C& c, Button&, PickCursor&) {
             if (c.deleteDialogue) c.deleteDialogue->OnClickSubmit();
         }},
        JobRule{Jobs::CloseAdminPanel, [](C& c, Button&, PickCursor&) { c.BackOutOfSubmenu(false); }},
        JobRule{Jobs::FeaturedShowMods, [](C& c, Button&, PickCursor&) { c.OnClickShowModsToggle(); }},
        JobRule{Jobs::ArchivedCodeNotification, nullptr, ShownWhenArchived},
    };
    return rules;
}

// Null for a job without a row, such as LevelSlot, EmptyPage or TerminalLocked, which the class's
// own methods handle by name.
const JobRule* RuleOf(Jobs job) {
    const std::vector<JobRule>& rules = JobRules();
    const auto found = std::ranges::find(rules, job, &JobRule::job);
    return found == rules.end() ? nullptr : &*found;
}

}  // namespace

/// A page names a button's job, which may lie beyond the numbers that enumerations are read from.
template <>
struct FieldTraits<PickableBuildButton::BuildButtonJobs> {
    static void Load(PickableBuildButton::BuildButtonJobs& job, const FieldSource& source) {
        // An unknown name throws here, while the fields are read, instead of leaving the button
        // with its default job. The specialization has to stay above Describe, because C++ wants
        // it declared before its first use.
        job = PickableBuildButton::ParseJob(source.text);
    }
};

// Looks through the far jobs first and then through the names of the enumeration, so
// "FeaturedShowMods" is settled without the second step. A name found in neither throws
// std::invalid_argument.
PickableBuildButton::BuildButtonJobs PickableBuildButton::ParseJob(std::string_view name) {
    for (const FarJob& far : farJobs)
        if (far.name == name) return far.job;
    if (std::optional<Jobs> found = EnumFromName<Jobs>(name)) return *found;
    throw std::invalid_argument("no button job " + std::string(name));
}

// The fields added here are all optional, so a button has just the parts that its page gives it.
// That is why the methods below test a part for null before they touch it.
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
    // Clears the shared selection directly instead of through DeselectLastSelected, so the
    // computer gets no OnSelectEntry call for a button that is going away.
    if (SelectedEntry == this) SelectedEntry = nullptr;
}

// One place for both directions, so that what OnCreate adds is exactly what OnDestroy removes.
void PickableBuildButton::ChangeListener(bool adding) {
    GameEventManager::ChangeListener<LanguageChangeEvent>(this, adding);
}

void PickableBuildButton::handleEvent(const GameEvent& event) {
    PickableButton::handleEvent(event);
    // Only an empty slot shows a translated text. A filled one shows the level's name, which a
    // change of language must not overwrite.
    if (event.Is<LanguageChangeEvent>() && !SlotHasLevel && SlotText)
        SlotText->SetText(Localization::Translate("Snapshot/Empty"));
}

void PickableBuildButton::OnAccept(PickCursor& cursor) {
    // The job runs first, so the base class's part already sees a changed page or selection.
    RunJob(cursor);
    PickableButton::OnAccept(cursor);
}

// LevelSlot branches off before the lookup because it has no row. For the other jobs a missing
// computer, row or `accept` makes the click pass without an action.
void PickableBuildButton::RunJob(PickCursor& cursor) {
    if (job == Jobs::LevelSlot) return AcceptLevelSlot();
    UndergroundComputer* computer = Computer();
    const JobRule* rule = RuleOf(job);
    if (computer && rule && rule->accept) rule->accept(*computer, *this, cursor);
}

// A filled slot selects, an empty one loads. For a filled slot the entry of the same snapshot in
// the shown list is preferred, so that the selection lands in the list; if the list does not hold
// it, the slot itself is selected. An empty slot takes the present selection, provided that it can
// still be loaded.
void PickableBuildButton::AcceptLevelSlot() {
    if (IsDialogState(State())) return;
    UndergroundComputer* computer = Computer();
    if (!computer) return;
    if (computer->IsPortalPopulated(ControlsLevelSlot)) {
        const Ref<ICustomPortal> portal = computer->GetPortalForSlot(ControlsLevelSlot).AsImplemented<ICustomPortal>();
        // Null when the slot's portal is no ICustomPortal; the optional behind it may be empty as
        // well. Either way no entry is looked up and the slot itself becomes the target.
        const std::optional<SnapshotInfo>* held = portal ? &portal->HeldSnapshot() : nullptr;
        const Ref<SnapshotEntry> shown =
            held && *held ? computer->FindSnapshotInDisplayList((*held)->code, (*held)->snapshotName) : nullptr;
        Button* target = shown ? shown->GetObject().FindInParents<PickableBuildButton>().Get() : nullptr;
        (target ? *target : *this).Select(true);
        return;
    }
    if (LoadableSelection()) LoadIntoSlot(ControlsLevelSlot);
}

// Mirrors AcceptLevelSlot: a filled slot can be selected, an empty one can only receive a loadable
// selection. The two have to change together, or a slot would take clicks that lead to nothing.
bool PickableBuildButton::LevelSlotTakesPicks() const {
    const UndergroundComputer* computer = Computer();
    return (computer && computer->IsPortalPopulated(ControlsLevelSlot)) || LoadableSelection();
}

void PickableBuildButton::Enable(bool onOff) {
    PickableButton::Enable(onOff);
    if (inputField) inputField->SetEnabled(onOff);
}

// Fades the button's own text and image. LevelImage is left out, as its alpha tells a filled slot
// from an empty one.
void PickableBuildButton::SetAlpha(float newAlpha) {
    SetTextAlpha(buttonText.Get(), newAlpha);
    if (image) image->color.a = newAlpha;
}

void PickableBuildButton::SetTextAlpha(Label* textItem, float newAlpha) {
    if (textItem) textItem->color.a = newAlpha;
}

// Works out the look anew from the shared state, so it has to run again after that state changes.
// An ordinary button is shown or hidden together with its colliders, as its rule says. A slot asks
// to be shown whatever it holds, and its colliders are set by whether a click would do something.
void PickableBuildButton::Refresh() {
    if (job == Jobs::LevelSlot) {
        // Passes false because the loop below sets the colliders by LevelSlotTakesPicks and not by
        // visibility.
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

// True for a job without a row or without a condition. This is only half of the answer, as Show
// still asks PassesPageRules.
bool PickableBuildButton::JobWantsToShow() const {
    const JobRule* rule = RuleOf(job);
    return !rule || !rule->shown || rule->shown(*this);
}

// Tests the page first, then the host, then the empty-page sign. Each test can only rule a button
// out, so passing one does not settle the matter for the later ones.
bool PickableBuildButton::PassesPageRules() const {
    const States state = State();
    // These three dialogs hide even the AlwaysOn buttons. In the other states, ViewReportsDialog
    // among them, AlwaysOn buttons stand beside those of the open page.
    if (state == States::ShareDialog || state == States::ReportDialog || state == States::AdminPanelDialog) {
        if (buildPage != state) return false;
    } else {
        if (buildPage != States::AlwaysOn && buildPage != state) return false;
        // Takes away only the buttons that belong to the code page; AlwaysOn ones remain, as their
        // buildPage differs from the state.
        if (state == States::LevelCodesTab && buildPage == state && PlatformFeatureRestrictions::HideOnlineContent())
            return false;
    }
    // TerminalLocked and the other jobs exclude each other: off the host nothing else passes, and
    // on the host it does not pass. The page test above applies to it as well.
    if (!UndergroundComputer::IsHostPeer()) return job == Jobs::TerminalLocked;
    if (job == Jobs::TerminalLocked) return false;
    if (job == Jobs::EmptyPage) {
        const UndergroundComputer* computer = Computer();
        // Outside the list pages the button's own page decides. In a list the sign waits until the
        // computer says that the page is empty, and without a computer it stays hidden.
        return !IsListState(state) || (computer && computer->ShowingEmptyPage());
    }
    return true;
}

// `show` is a wish that the page rules can overrule. When they do, the colliders are switched off
// along with the rest, even if `updateColliders` is false.
void PickableBuildButton::Show(bool show, bool updateColliders) {
    if (!show) return ApplyVisibility(false, updateColliders);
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
    // SetActive is left out when the object already has the wanted state, so a refresh that
    // changes nothing does not touch it.
    for (Object* extra : additionalObjects)
        if (extra && extra->IsActiveSelf() != visible) extra->SetActive(visible);
    if (LevelImage) LevelImage->SetEnabled(visible);
    if (SlotText) SlotText->SetEnabled(visible);

    // A hidden button is not lit, whatever Highlighted would say, so its lit parts disappear with
    // it.
    const bool highlighted = visible && Highlighted();
    for (UiImage* lit : highlightedImages)
        if (lit) lit->SetEnabled(highlighted);
    for (Label* lit : highlightedTexts)
        if (lit) lit->SetEnabled(highlighted);
}

// Reads the lit state from what the buttons share, except for the list entries, which go by their
// own Selected flag. A job that is not named here is not lit.
bool PickableBuildButton::Highlighted() const {
    const UndergroundComputer* computer = Computer();
    const States state = State();
    switch (job) {
        case Jobs::PublishLevelType:
            // The counterpart of the click on this job: with the selected type 1, the button with
            // the sibling index 1 is lit.
            return state == States::ShareDialog && computer && computer->shareDialog &&
                   static_cast<int>(computer->shareDialog->selectedLevelType) == SiblingIndex();
        case Jobs::LevelSlot:
            // A slot is lit when it is selected itself, and also when it holds the level chosen
            // elsewhere: the entered code on the code page, the selected entry on the other pages.
            if (Selection() == this) return true;
            if (!computer) return false;
            if (state == States::LevelCodesTab) return computer->CodeEntryMatchesLoadedCodeInSlot(ControlsLevelSlot);
            return Selection() && computer->SnapshotAlreadyLoadedInSlot(*Selection(), ControlsLevelSlot);
        case Jobs::LevelCodes: return state == States::LevelCodesTab;
        case Jobs::LocalSaves:
        case Jobs::FeaturedLevels:
        case Jobs::RecentTab:
        case Jobs::FavoritesTab:
            // These four tabs are lit under the one state FeaturedLevelTab, so the state cannot
            // tell them apart and the computer is asked which of them is open.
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

// Clears the old button's flag before the shared reference moves on, so that the two do not count
// as selected together. With `allowDeselect`, choosing what is already selected clears the
// selection instead, and that includes a slot whose level is selected as an entry in the list.
// Without a computer the selection still changes, but there is nothing to notify.
void PickableBuildButton::Select(bool allowDeselect) {
    if (allowDeselect && (SelectedEntry == this || SlotEntryIsSelectedInOtherPane())) return DeselectLastSelected();
    if (SelectedEntry) SelectedEntry->Selected = false;
    SelectedEntry = this;
    Selected = true;
    UndergroundComputer* computer = Computer();
    if (!computer) return;
    if (job == Jobs::LevelSlot)
        computer->OnSelectLevelSlot(*this);
    else
        computer->OnSelectEntry(this);
}

// Clears first and reports afterwards, so SelectedEntry is already null when OnSelectEntry runs.
// The report goes out even if nothing was selected before.
void PickableBuildButton::DeselectLastSelected() {
    if (SelectedEntry) SelectedEntry->Selected = false;
    SelectedEntry = nullptr;
    if (UndergroundComputer* computer = Computer()) computer->OnSelectEntry(nullptr);
}

// False for a missing selection as well as for an absent or empty code. A caller that wants
// "selected, but without a code" has to test the selection too, as the rule of GetCode does.
bool PickableBuildButton::SelectedEntryHasCode() {
    const Ref<SnapshotEntry> entry = EntryOf(Selection());
    return entry && !entry->Code().value_or("").empty();
}

// The open page decides where the level comes from. The code page uses the computer's current code
// and needs no selection; the list pages need a selected button. The result is false without a
// computer, without such a source, or on a page that offers no levels, such as a dialog.
bool PickableBuildButton::LoadIntoSlot(LevelSlotEnum levelSlot) {
    UndergroundComputer* computer = Computer();
    if (!computer) return false;
    Button* selected = Selection();
    switch (State()) {
        case States::LevelCodesTab:
            // A code has to be both found valid and not archived before it may go into a slot.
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
            // This page can hold local saves beside shared levels, so the entry's data choose the
            // path: no entry or a local level is loaded as a local save, and another level goes by
            // its code unless it is archived.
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

// Setting SlotHasLevel is what protects the name from a later change of language. The colour has
// to be set along with the picture, because a cleared slot leaves it fully transparent.
void PickableBuildButton::SetComputerSlotAppearance(const std::string& levelName, const Image& levelImageSprite) {
    if (SlotText) SlotText->SetText(levelName);
    if (LevelImage) {
        LevelImage->SetImage(levelImageSprite);
        LevelImage->color = Color::White.WithAlpha(slotPictureAlpha);
    }
    SlotHasLevel = true;
}

// The picture is made transparent, not removed, and SetComputerSlotAppearance brings the alpha
// back.
void PickableBuildButton::ClearComputerSlotContents() {
    if (SlotText) SlotText->SetText(Localization::Translate("Snapshot/Empty"));
    if (LevelImage) LevelImage->color = Color::White.WithAlpha(0);
    // An emptied slot has no level left to act on, so it gives up the selection; a selection on
    // another button stays.
    if (SelectedEntry == this) DeselectLastSelected();
    SlotHasLevel = false;
}

// AlwaysOn is the answer for a job that is not one of the five tabs.
PickableBuildButton::BuildScreenStates PickableBuildButton::JobToTabState(BuildButtonJobs tabJob) {
    switch (tabJob) {
        case Jobs::LevelCodes: return States::LevelCodesTab;
        case Jobs::LocalSaves: return States::LocalSavesTab;
        case Jobs::FeaturedLevels: return States::FeaturedLevelTab;
        case Jobs::RecentTab: return States::RecentTab;
        case Jobs::FavoritesTab: return States::FavoritesTab;
        default: return States::AlwaysOn;
    }
}

// Tells whether this slot and the selected button stand for the same level. The names have to
// match, and the codes have to be equal or both missing: "Maze" with "A1" on both sides matches,
// "Maze" without a code against "Maze" with "A1" does not. It is false when the slot itself is
// selected, a case that Select tests separately.
bool PickableBuildButton::SlotEntryIsSelectedInOtherPane() const {
    const Button* selected = Selection();
    if (job != Jobs::LevelSlot || !selected || selected == this) return false;
    const Ref<SnapshotEntry> mine = EntryOf(this);
    const Ref<SnapshotEntry> theirs = EntryOf(selected);
    if (!mine || !theirs || mine->SnapshotName() != theirs->SnapshotName()) return false;
    const std::string myCode = mine->Code().value_or("");
    const std::string theirCode = theirs->Code().value_or("");
    return (myCode.empty() && theirCode.empty()) || (!theirCode.empty() && theirCode == myCode);
}

// Level type, mode and view buttons take their value from this, so moving or inserting a sibling
// on the page changes what they select.
int PickableBuildButton::SiblingIndex() const {
    return GetObject().SiblingIndex();
}

}  // namespace brambleton
