// Where the computer stood when it was closed, so that reopening it comes back to the same tab, filters, page and
// level.
#include "engine/ui/text_field.h"
#include "game/levelshare/computer/featured_quick_info_pane.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/menus/buttons/dropdown_menu.h"
#include "game/online/backend/queries/game_sparks_query.h"

namespace brambleton {
namespace {

using States = PickableBuildButton::BuildScreenStates;

// A negative index means that nothing was remembered, so the dropdown keeps its present choice.
void SelectRemembered(const Ref<DropdownMenu>& dropdown, int index) {
    if (dropdown && index >= 0) dropdown->SelectEntryByIndex(index, false);
}

// A missing dropdown gives -1, which SelectRemembered later ignores, so the pair can run with
// widgets absent.
int SelectedIndex(const Ref<DropdownMenu>& dropdown) {
    return dropdown ? dropdown->GetSelectedEntryIndex() : -1;
}

}  // namespace

// Tabs other than the two handled here restore nothing.
void UndergroundComputer::RestoreBreadcrumbs(const Breadcrumbs& crumbs) {
    switch (crumbs.selectedTab) {
        case States::LevelCodesTab:
            UpdateVisibility();
            // The remembered code goes through the same lookup as a typed one, so its results are
            // fetched anew rather than stored.
            if (!crumbs.levelCode.empty()) OnCodeEntryFieldSubmitted(crumbs.levelCode);
            return;
        case States::FeaturedLevelTab:
            // Each dropdown is set before the call that reads its value back, and all of them
            // before the page is requested at the end, so that the request uses the remembered
            // filters.
            SelectRemembered(difficultyDropdown, crumbs.difficultyDropdownIndex);
            UpdateDifficultyFromDropdownValues();
            SelectRemembered(dateCutoffDropdown, crumbs.dateCutoffDropdownIndex);
            UpdateDateCutoffFromDropdownValues();
            SelectRemembered(levelTypeDropdown, crumbs.levelTypeDropdownIndex);
            UpdateLevelTypeFromDropdownValues(false);
            SelectRemembered(mainFilterDropdown, crumbs.mainDropdownIndex);
            autoSelectCodeOnRefresh = crumbs.levelCode;
            autoSelectLevelNameOnRefresh = crumbs.localFilename;
            showMods = crumbs.showMods;
            // A remembered player wins over the main filter: the page number then counts within
            // that player's levels.
            if (crumbs.playerInfo) {
                UserInfoPopup::ShowLevelsForUser(*this, *crumbs.playerInfo, crumbs.pageNumber);
                // Cleared after the call, so that nothing it leaves in this field survives.
                previousFilter.reset();
            } else {
                RefreshMainFilter(crumbs.pageNumber);
            }
            return;
        default: return;
    }
}

// Reads live widgets and static selection state, so it has to run while these still describe the
// open computer. The crumbs are built locally and replace the last state in one move.
void UndergroundComputer::MemorizeBreadcrumbs() {
    Breadcrumbs crumbs;
    crumbs.selectedTab = PickableBuildButton::buildMenuCurrentState;
    crumbs.pageNumber = CurrentPage();
    crumbs.leaderboardNumPlayers = FeaturedQuickInfoPane::lastLeaderboardNumPlayers;
    crumbs.mainDropdownIndex = SelectedIndex(mainFilterDropdown);
    crumbs.dateCutoffDropdownIndex = SelectedIndex(dateCutoffDropdown);
    crumbs.difficultyDropdownIndex = SelectedIndex(difficultyDropdown);
    crumbs.levelTypeDropdownIndex = SelectedIndex(levelTypeDropdown);
    crumbs.showMods = showMods;
    if (crumbs.selectedTab == States::LevelCodesTab) {
        if (codeEntryField && codeEntryField->inputField)
            crumbs.levelCode = GameSparksQuery::SanitizeSnapshotCode(codeEntryField->inputField->Text()).value_or("");
    } else {
        crumbs.playerInfo = lastDisplayedUserInfo;
        const Ref<PickableBuildButton> selected = PickableBuildButton::SelectedEntry;
        const Ref<SnapshotEntry> entry = selected ? selected->GetObject().Find<SnapshotEntry>() : nullptr;
        if (featuredQuickInfoEnabled && entry) {
            crumbs.showingInfoPane = true;
            const FeaturedLevelData& level = entry->LevelData();
            // A level without a code and a code that fails sanitising both end as an empty string.
            crumbs.levelCode = GameSparksQuery::SanitizeSnapshotCode(level.code.value_or("")).value_or("");
            crumbs.localFilename = level.name.value_or("");
        }
    }
    lastComputerState = std::move(crumbs);
}
}  // namespace brambleton
