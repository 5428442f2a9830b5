// What each job of a computer button does when accepted, and when its button shows.
#include <algorithm>
#include <vector>

#include "engine/system/log.h"
#include "game/core/state/game_state.h"
#include "game/cursors/pick_cursor.h"
#include "game/levelshare/buttons/pickable_build_button_state.h"
#include "game/levelshare/computer/featured_quick_filter.h"
#include "game/levelshare/computer/featured_quick_info_pane.h"
#include "game/levelshare/players/ugc_name_tag.h"
#include "game/levelshare/reports/report_dialog.h"
#include "game/levelshare/reports/report_reason.h"
#include "game/levelshare/sharing/delete_dialog.h"
#include "game/levelshare/sharing/share_dialog.h"
#include "game/menus/book/inventory_book.h"

namespace brambleton {
namespace {

using namespace build_button;

// Used in opposite senses by two rows: the copy button shows when the selection has a code, the
// get-code button when there is a selection without one, so the two never show together.
bool SelectionHasCode() {
    return Button::SelectedEntryHasCode();
}

// Yes, slash and No all use this rule, so the parts of the prompt come and go together. The flag
// is static, so it is read without a pane at hand.
bool PaneLocalDeletePrompt(const Button&) {
    return FeaturedQuickInfoPane::localDeleteEnabled;
}

// Kept on a flag apart from the local prompt's, so that opening one prompt does not bring up the
// buttons of the other.
bool PaneAdminDeletePrompt(const Button&) {
    return FeaturedQuickInfoPane::adminDeleteEnabled;
}

// The button itself does not matter here; the parameter is there only to fit the `Shown`
// signature, so that the function can stand in a row directly.
bool HasSelection(const Button&) {
    return Selection() != nullptr;
}

/// Load and play buttons: in a list a selection, on the code page a found code, in a dialog no rule of their own.
bool ShownForPlaying(const Button&) {
    // A missing computer matters only on the code page, where it hides the button. The list states
    // look at the selection alone, which is static, and every other state answers true.
    const UndergroundComputer* computer = Computer();
    if (IsListState(State())) return Selection() != nullptr;
    if (State() == States::LevelCodesTab) return computer && computer->currentCodeValidated;
    return true;
}

// Stricter than the rule for playing, as a level that already sits in a door has no need to be
// loaded again. With such an entry selected in a list, the play button shows and the load button
// does not.
bool ShownForLoading(const Button&) {
    const UndergroundComputer* computer = Computer();
    if (IsListState(State())) return LoadableSelection();
    // Three things must hold on the code page: there is a computer, the code was validated, and
    // its level is not loaded yet. The null test comes first because the other two read through
    // the pointer.
    if (State() == States::LevelCodesTab)
        return computer && computer->currentCodeValidated && !computer->CodeEntryAlreadyLoaded();
    return true;
}

// Shared by the notice about an archived code and the button that saves its level, so this rule
// answers the same for both.
bool ShownWhenArchived(const Button&) {
    const UndergroundComputer* computer = Computer();
    return computer && computer->currentCodeArchived;
}

using Accept = void (*)(UndergroundComputer& computer, Button& button, PickCursor& cursor);
using Shown = bool (*)(const Button& button);

// One row of the table. A null `accept` makes a press do nothing, as for labels and backgrounds; a
// null `shown` means that the job sets no condition. Both are plain function pointers, so a lambda
// used here cannot capture anything and must take what it needs from its arguments or from static
// state.
struct JobRule {
    Jobs job;
    Accept accept = nullptr;
    Shown shown = nullptr;
};

// Opens a list that the device builds, unless its tab is already highlighted or the computer is
// still loading. The type picks the list and the tab is only used for the highlight test, so
// callers must pass a matching pair, such as `Local` with `LocalSaves`; a mismatch would test the
// wrong tab.
void OpenSpecial(FeaturedSpecialFilter::SpecialFilterType type, Jobs tab) {
    UndergroundComputer* computer = Computer();
    if (computer && !computer->IsTabHighlighted(tab) && !computer->CurrentlyLoading())
        computer->OpenSpecialFilterPage(type);
}

// Shared by the rows of all selectable entries. While the state lies between `ShareDialog` (6) and
// `AdminPanelDialog` (9) the press is dropped, because those dialogs act on the current selection
// and it must not change beneath them.
void SelectOutsideDialogs(UndergroundComputer&, Button& button, PickCursor&) {
    if (!IsDialogState(State())) button.Select(true);
}

// The table is built on the first call and kept for the rest of the run. A job without a row does
// nothing when pressed and has no condition for showing. `LevelSlot` has none on purpose, since
// `RunJob` handles it before it looks here.
const std::vector<JobRule>& JobRules() {
    using Special = FeaturedSpecialFilter::SpecialFilterType;
    using C = UndergroundComputer;
    static const std::vector<JobRule> rules{
        JobRule{Jobs::LevelCodes,
         [](C&, Button&, PickCursor&) {
             UndergroundComputer* computer = Computer();
             // Tests the state, where the other tabs ask for the highlighted tab. A press is
             // ignored on the code page itself and during a load.
             if (!computer || State() == States::LevelCodesTab || computer->CurrentlyLoading()) return;
             // The state changes first, so both the deselection and the computer's tab handler
             // already run with the code page as the current one.
             Button::buildMenuCurrentState = States::LevelCodesTab;
             Button::DeselectLastSelected();
             computer->OnSelectLevelCodesTab();
         }},
        JobRule{Jobs::LocalSaves, [](C&, Button&, PickCursor&) { OpenSpecial(Special::Local, Jobs::LocalSaves); }},
        JobRule{Jobs::FeaturedLevels,
         [](C&, Button&, PickCursor&) {
             // Not one of the special lists, so it has its own handler, but it keeps the same two
             // guards as `OpenSpecial`.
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
             // The pane is held by the computer and may be absent, so the rows that go through it
             // test it before the call.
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
             // The button is passed along with the cursor, and nothing happens without a selection
             // even if the press arrives before the button is hidden.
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
             // The place among the siblings is cast straight to a level type: the first child
             // gives the type numbered 0, the second 1. Reordering these buttons on the page, or
             // adding another child before them, changes what they choose.
             if (c.shareDialog) c.shareDialog->selectedLevelType = static_cast<LevelTypes>(b.SiblingIndex());
         }},
        JobRule{Jobs::FeaturedModeToggle, [](C& c, Button& b, PickCursor&) {
             const int index = b.SiblingIndex();
             // The sibling index doubles as the mode number here too. Pressing the mode that is
             // already current is ignored, which spares a needless switch.
             if (index != static_cast<int>(c.currentLevelType)) c.SetFeaturedLevelMode(index, true);
         }},
        JobRule{Jobs::FeaturedSearchField, [](C& c, Button&, PickCursor& p) { c.ActivateAdvancedSearchField(&p); }},
        JobRule{Jobs::FeaturedSearchErase, [](C& c, Button&, PickCursor&) { c.OnClickAdvancedSearchErase(); },
         [](const Button&) {
             const UndergroundComputer* computer = Computer();
             // Terms that are unset and terms that are empty count alike and hide the button; a
             // search for "ice" shows it. With no computer the answer is true.
             return !computer || !computer->currentFilter.searchTerms.value_or("").empty();
         }},
        JobRule{Jobs::FeaturedQuickFilterButton, [](C& c, Button& b, PickCursor&) {
             const Ref<FeaturedQuickFilter> quick = b.GetObject().Find<FeaturedQuickFilter>();
             if (!quick) return Log::Error("Missing quickfilter component!");
             // A filter restricted to a user goes to the page of the player's own levels, any
             // other to the ordinary list. An unset id and an empty one both count as
             // unrestricted.
             if (!quick->sortingFilter.restrictToUserId.value_or("").empty())
                 c.ShowMyLevels(quick->sortingFilter);
             else
                 c.OnClickQuickFilter(quick->sortingFilter, 0);
         }},
        JobRule{Jobs::FeaturedQuickInfoUsername, [](C& c, Button& b, PickCursor&) {
             const Ref<UGCNameTag> tag = b.GetObject().Find<UGCNameTag>();
             // The tag is looked up from the button's own object, so the page must place it there.
             // Without one the press is logged and dropped.
             if (!tag) return Log::Error("No UGCNameTag found on Featured Quick Info Username");
             tag->OnClick(c);
         }},
        JobRule{Jobs::FeaturedPlayerLevelsBack, [](C& c, Button&, PickCursor&) { c.CloseLevelsByPlayer(); }},
        JobRule{Jobs::FeaturedViewToggle, [](C& c, Button& b, PickCursor&) {
             const int index = b.SiblingIndex();
             // The view mode is static, unlike the level type above, but follows the same rule:
             // the index is the mode, and the current one is left alone.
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
             const UndergroundComputer* computer = Computer();
             // Only the button whose slot value is `A` can show, and then for a moderator or on
             // the player's own levels. A button set to `B` stays hidden even for a moderator.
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
             // Closing goes through the book of the cursor that pressed, not through the computer.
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
             // A reason applies to the selected level, so both the selection and the dialog must
             // exist. The reason is sought up through the parents, which lets the pressed button
             // sit below the object that carries it.
             if (!Selection() || !c.reportDialog) return;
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
             // As with the pane, the dialog may be absent, and the press then has no effect.
             if (c.deleteDialogue) c.deleteDialogue->OnClickSubmit();
         }},
        JobRule{Jobs::CloseAdminPanel, [](C& c, Button&, PickCursor&) { c.BackOutOfSubmenu(false); }},
        JobRule{Jobs::FeaturedShowMods, [](C& c, Button&, PickCursor&) { c.OnClickShowModsToggle(); }},
        JobRule{Jobs::ArchivedCodeNotification, nullptr, ShownWhenArchived},
    };
    return rules;
}

// Returns null for a job without a row. The pointer stays valid because the table is never changed
// once built. If a job had two rows, the first would win.
const JobRule* RuleOf(Jobs job) {
    const std::vector<JobRule>& rules = JobRules();
    const auto found = std::ranges::find(rules, job, &JobRule::job);
    return found == rules.end() ? nullptr : &*found;
}

}  // namespace

// Slots are dealt with before the computer is looked up, so `AcceptLevelSlot` also runs when there
// is none. For every other job the null test here is what allows the rows to take the computer by
// reference and use it unchecked.
void PickableBuildButton::RunJob(PickCursor& cursor) {
    if (job == Jobs::LevelSlot) return AcceptLevelSlot();
    UndergroundComputer* computer = Computer();
    const JobRule* rule = RuleOf(job);
    if (computer && rule && rule->accept) rule->accept(*computer, *this, cursor);
}

// Shows the button unless its row has a rule that says no. Unlike `accept`, a `shown` rule is
// called even without a computer, so a rule that reads one must test it for null itself.
bool PickableBuildButton::JobWantsToShow() const {
    const JobRule* rule = RuleOf(job);
    return !rule || !rule->shown || rule->shown(*this);
}

}  // namespace brambleton
