/*
 * Switches the computer between its tabs and dialogs, steps back out of them, and builds short
 * texts for ages and counts. One shared state, PickableBuildButton::buildMenuCurrentState, says
 * what is showing. Opening a dialog keeps the former state in previousTab and closing it puts that
 * state back, so a single step of return is remembered. BackOutOfSubmenu removes one layer at a
 * time, and OnPlayerLeftBook repeats it when nobody is left at the book. Deleting takes two steps:
 * opening the dialog notes the level, and confirming uses that note.
 */
#include <algorithm>
#include <array>

#include "engine/assets/counted_text.h"
#include "engine/assets/localization.h"
#include "engine/system/log.h"
#include "engine/ui/canvas.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller.h"
#include "game/levelshare/computer/featured_quick_info_pane.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/levelshare/moderation/admin_panel_dialog.h"
#include "game/levelshare/moderation/view_reports_dialog.h"
#include "game/levelshare/reports/report_dialog.h"
#include "game/levelshare/sharing/delete_dialog.h"
#include "game/levelshare/sharing/share_dialog.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/buttons/dropdown_menu.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"

// Dialogs, stepping back out of them, the tabs and the texts of times.
namespace brambleton {

namespace {

using States = PickableBuildButton::BuildScreenStates;

constexpr int64_t secondsPerMinute = 60;
constexpr int64_t secondsPerHour = 3600;
constexpr int64_t secondsPerDay = 86400;
// BackOutOfSubmenu removes one layer for each call, and it looks for three in turn: a deployed
// dropdown, the user popup, and then the dialog.
constexpr int backOutStepsWhenBookEmpties = 3;

// Gives null both for no button and for a button without an entry, so callers need only one test.
Ref<SnapshotEntry> EntryOf(const PickableBuildButton* button) {
    return button ? button->GetObject().Find<SnapshotEntry>() : nullptr;
}

std::string EntryCode(const SnapshotEntry& entry) {
    return entry.Code().value_or("");
}

// Reads the name in the level's record, which may be absent and then gives an empty text. The
// report and delete dialogs are given this name, the share and view-reports dialogs
// SnapshotName().
std::string RecordName(const SnapshotEntry& entry) {
    return entry.LevelData().name.value_or("");
}

}  // namespace

// Refuses before any state has changed when the button has no entry. A result of true therefore
// also tells the Open methods that they may dereference EntryOf(button).
bool UndergroundComputer::EnterDialog(PickableBuildButton* button, BuildScreenStates dialogState) {
    if (!EntryOf(button)) return false;
    // Must come before the state is overwritten, because LeaveDialog returns to this value. Opened
    // from FeaturedLevelTab, the share dialog leads back to FeaturedLevelTab.
    previousTab = PickableBuildButton::buildMenuCurrentState;
    PickableBuildButton::buildMenuCurrentState = dialogState;
    UpdateVisibility();
    return true;
}

// Expects that previousTab was set when the dialog opened. It stays set afterwards, so a second
// call only restores the same tab again.
void UndergroundComputer::LeaveDialog() {
    PickableBuildButton::buildMenuCurrentState = previousTab;
    UpdateVisibility();
}

void UndergroundComputer::OpenShareDialog(PickableBuildButton* button) {
    if (!EnterDialog(button, States::ShareDialog)) return;
    const Ref<SnapshotEntry> entry = EntryOf(button);
    if (shareDialog) shareDialog->DisplayLevelData(EntryCode(*entry), entry->SnapshotName());
}

void UndergroundComputer::OpenViewReportsDialog(PickableBuildButton* button) {
    if (!EnterDialog(button, States::ViewReportsDialog)) return;
    const Ref<SnapshotEntry> entry = EntryOf(button);
    if (viewReportsDialog) viewReportsDialog->DisplayLevelData(EntryCode(*entry), entry->SnapshotName());
}

void UndergroundComputer::OpenReportDialog(PickableBuildButton* button) {
    if (!EnterDialog(button, States::ReportDialog)) return;
    const Ref<SnapshotEntry> entry = EntryOf(button);
    if (reportDialog) reportDialog->DisplayLevelInfo(EntryCode(*entry), RecordName(*entry));
}

void UndergroundComputer::OpenDeleteDialog(PickableBuildButton* button) {
    if (!EnterDialog(button, States::DeleteDialog)) return;
    const Ref<SnapshotEntry> entry = EntryOf(button);
    // Copies in the order code, then name, which OnClickDeleteConfirm unpacks in the same order.
    // Closing the dialog does not clear the pair; the next opening overwrites it.
    levelBeingDeleted = {EntryCode(*entry), entry->SnapshotName()};
    if (deleteDialogue) deleteDialogue->DisplayLevelInfo(EntryCode(*entry), RecordName(*entry));
}

// Does not go through EnterDialog, because the panel belongs to no level and must open without a
// selected entry.
void UndergroundComputer::OnClickOpenAdminDialog() {
    if (!adminPanelDialog || !MainUserIsModerator()) return;
    // A second opening would store AdminPanelDialog as the previous tab, and closing would then
    // lead back into the dialog itself.
    if (PickableBuildButton::buildMenuCurrentState == States::AdminPanelDialog) return;
    previousTab = PickableBuildButton::buildMenuCurrentState;
    PickableBuildButton::buildMenuCurrentState = States::AdminPanelDialog;
    UpdateVisibility();
    adminPanelDialog->Initialize(*this);
}

void UndergroundComputer::CloseShareDialog() {
    LeaveDialog();
    if (shareDialog) shareDialog->HideAllPanes();
}

void UndergroundComputer::CloseReportDialog() {
    LeaveDialog();
    if (reportDialog) reportDialog->HideAllPanes();
}

void UndergroundComputer::CloseViewReportsDialog() {
    LeaveDialog();
    if (viewReportsDialog) viewReportsDialog->OnClose();
}

void UndergroundComputer::CloseDeleteDialog() {
    LeaveDialog();
    if (deleteDialogue) deleteDialogue->OnClose();
}

void UndergroundComputer::CloseAdminDialog() {
    LeaveDialog();
    if (adminPanelDialog) adminPanelDialog->OnClose();
}

// A door button can change the selection while the dialog is open, so it is the level that the dialog was opened for
// that loses its favourite and its doors.
void UndergroundComputer::OnClickDeleteConfirm() {
    // Comes first so that the tab's state is back before the list is refreshed below; page numbers
    // are kept for each state.
    CloseDeleteDialog();
    // Takes the pair and leaves nothing behind, so a second confirmation ends at the next line
    // instead of deleting again.
    const std::optional<std::pair<std::string, std::string>> deleted = std::exchange(levelBeingDeleted, std::nullopt);
    if (!deleted) return;
    const auto& [code, name] = *deleted;
    // The favourites calls take the name first, while the pair holds the code first.
    if (SaveFileData& save = StatTracker::Instance().GetSaveFileDataForMainUser(); save.IsFavorite(name, code))
        save.RemoveFavoriteSnapshotCode(name, code);
    // The slots come as a separate list, so emptying doors inside the loop does not disturb the
    // iteration.
    for (LevelSlotEnum slot : GetSlotsContainingSnapshot(code, name)) OnClickClearCode(slot);
    PickableBuildButton::DeselectLastSelected();
    // Asks again from the same first index, so the player stays at the same place in the list.
    UpdateFeaturedLevelView(firstFeaturedEntryIndex);
}

// On a tab, an open quick info or the list of one player's levels counts as a submenu too, since
// both can be backed out of.
bool UndergroundComputer::IsInSubmenu() const {
    switch (PickableBuildButton::buildMenuCurrentState) {
        case States::ShareDialog:
        case States::ReportDialog:
        case States::ViewReportsDialog:
        case States::AdminPanelDialog:
        case States::DeleteDialog: return true;
        default: return featuredQuickInfoEnabled || lastDisplayedUserInfo.has_value();
    }
}

// Removes only the topmost layer and returns, so several layers need several calls. With
// autoClosing, dialogs still close, but on a plain tab the selection and a player's list stay as
// they are.
void UndergroundComputer::BackOutOfSubmenu(bool autoClosing) {
    if (DropdownMenu::dropdownDeployed) {
        GameEventManager::SendEvent(PickCursorClickedBackgroundEvent{});
        return;
    }
    if (userInfoPopup) {
        userInfoPopup->GetObject().Destroy();
        // Cleared so that the next call gets past the popup to the layer below it.
        userInfoPopup = nullptr;
        return;
    }
    if (!IsInSubmenu()) return;
    switch (PickableBuildButton::buildMenuCurrentState) {
        case States::ShareDialog: CloseShareDialog(); break;
        case States::ReportDialog: CloseReportDialog(); break;
        case States::ViewReportsDialog: CloseViewReportsDialog(); break;
        case States::DeleteDialog: CloseDeleteDialog(); break;
        case States::AdminPanelDialog:
            // The panel has pages of its own. Only from its index page does a step back close it;
            // from a deeper one OnBack handles the step within the panel.
            if (!adminPanelDialog || adminPanelDialog->currentState.subDialog == AdminPanelDialog::SubDialog::IndexPage)
                CloseAdminDialog();
            else
                adminPanelDialog->OnBack();
            break;
        default:
            if (autoClosing) break;
            // The quick info goes before the player's list, so with both open one step leaves the
            // level and a later one leaves the list.
            if (featuredQuickInfoEnabled)
                PickableBuildButton::DeselectLastSelected();
            else
                CloseLevelsByPlayer();
            break;
    }
    UpdatePageIndicator();
}

// Backs out only if no enabled cursor of another player is found. When player 1 leaves while
// player 2 has an enabled cursor, nothing changes; if that cursor is disabled, the dialogs close.
void UndergroundComputer::OnPlayerLeftBook(int playerNumber) {
    // The book may still hold the leaver's cursor, or others that it is closing for at once, disabled already.
    const Ref<InventoryBook> book = FindInParents<InventoryBook>();
    if (!book) return;
    const std::vector<Ref<PickCursor>> cursors = book->Cursors();
    const bool othersStay = std::ranges::any_of(cursors, [&](const PickCursor* cursor) {
        return cursor && cursor->Enabled() && cursor->networkNumber != playerNumber;
    });
    if (othersStay) return;
    for (int i = 0; i < backOutStepsWhenBookEmpties; ++i) BackOutOfSubmenu(true);
}

void UndergroundComputer::OnClickedBackground() {
    if (PickableButton::MaskingActive()) {
        // A mask is lifted here only when a text field was in use shortly before. Otherwise it
        // stays, as it should while CastVote waits for its answer.
        if (Controller::InputFieldWasActiveRecently()) {
            Controller::UnlockInputField();
            PickableButton::ResetMasks();
        }
        return;
    }
    // The click that closes a dropdown must not cancel a pending delete as well.
    if (DropdownMenu::dropdownDeployed || !quickInfoPane) return;
    if (FeaturedQuickInfoPane::localDeleteEnabled)
        quickInfoPane->OnClickCancelDeleteFile();
    else if (FeaturedQuickInfoPane::adminDeleteEnabled)
        quickInfoPane->OnClickAdminCancelDelete();
}

void UndergroundComputer::PopupNameOptions(const std::vector<UserInfoPopup::UserInfo>& users) {
    const Ref<Canvas> canvas = GetObject().FindInChildren<Canvas>();
    if (!canvas) {
        Log::Info("PopupNameOptions: No Canvas element found...");
        return;
    }
    // Remembered in userInfoPopup because BackOutOfSubmenu destroys the popup through it.
    userInfoPopup = userInfoPopupTemplate.Instantiate({.parent = &canvas->GetObject()});
    userInfoPopup->Show(users, this);
}

// The tabs are entries of the main filter dropdown, so the selected filter decides. With the Local
// filter chosen, LocalSaves gives true, while RecentTab and ordinary jobs give false.
bool UndergroundComputer::IsTabHighlighted(BuildButtonJobs job) const {
    if (PickableBuildButton::buildMenuCurrentState != States::FeaturedLevelTab) return false;
    const Ref<DropdownEntry> selected = mainFilterDropdown ? mainFilterDropdown->SelectedEntry() : nullptr;
    const Ref<FeaturedSpecialFilter> special = selected ? selected->GetObject().Find<FeaturedSpecialFilter>() : nullptr;
    using Special = FeaturedSpecialFilter::SpecialFilterType;
    switch (job) {
        case BuildButtonJobs::LocalSaves: return special && special->type == Special::Local;
        case BuildButtonJobs::RecentTab: return special && special->type == Special::Recent;
        case BuildButtonJobs::FavoritesTab: return special && special->type == Special::Favourites;
        // Any other job counts as highlighted when no special filter is selected, which includes
        // having no dropdown or no selected entry.
        default: return !special;
    }
}

void UndergroundComputer::MaskAllButTabs() {
    PickableButton::AllowOnlyButtons({tabs.begin(), tabs.end()});
}

// Uses the largest unit that fits and rounds down. 7199 seconds give 7199 / 3600 = 1 hour, and 59
// seconds or a negative time give the text for just now.
std::string UndergroundComputer::TimeToString(int64_t totalSeconds) {
    struct Unit {
        int64_t seconds;
        const char* singular;
        const char* plural;
    };
    // Must run from the largest unit to the smallest, because the loop returns at the first fit.
    // With minutes first, a day would read as 1440 minutes.
    static constexpr std::array units{
        Unit{secondsPerDay, "UndergroundComputer/Time/Day", "UndergroundComputer/Time/Days"},
        Unit{secondsPerHour, "UndergroundComputer/Time/Hr", "UndergroundComputer/Time/Hrs"},
        Unit{secondsPerMinute, "UndergroundComputer/Time/Min", "UndergroundComputer/Time/Mins"},
    };
    for (const Unit& unit : units) {
        if (totalSeconds < unit.seconds) continue;
        const int64_t n = totalSeconds / unit.seconds;
        return std::to_string(n) + " " + Localization::TranslateCount(unit.singular, unit.plural, n);
    }
    return Localization::Translate("UndergroundComputer/Time/JustNow");
}

// Puts no space after the number, so the texts must bring their own. Only 1 takes the singular; 0
// takes the plural.
std::string UndergroundComputer::PluralFromCount(int64_t count, const std::string& singular,
                                                 const std::string& plural) {
    return std::to_string(count) + (count == 1 ? singular : plural);
}

}  // namespace brambleton
