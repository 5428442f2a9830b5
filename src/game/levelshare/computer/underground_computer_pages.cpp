// The computer's list page: its pages, what each slot shows, and votes.

#include <algorithm>
#include <set>

#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_image.h"
#include "game/core/events/user_message_events.h"
#include "game/core/platform/platform_services.h"
#include "game/core/util/value_helpers.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller.h"
#include "game/levelshare/computer/custom_portal.h"
#include "game/levelshare/computer/featured_quick_info_pane.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/computer/underground_computer_list_rules.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/levelshare/players/ugc_name_tag.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/buttons/dropdown_menu.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/online/backend/word_filter.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/save_folders.h"
#include "game/saves/snapshots/level_thumbnail_cache.h"
#include "game/saves/snapshots/quick_saver.h"

namespace brambleton {

using namespace computer_lists;

// ----- Pages -----

int UndergroundComputer::PageSize() const {
    // The number of slots is the page size. A state without slots gives 0, which NumPages tests
    // before it divides.
    const std::vector<Ref<Object>>* slots = GetCurrentEntrySlots();
    return slots ? static_cast<int>(slots->size()) : 0;
}

int UndergroundComputer::CurrentPage() const {
    // Looks the page up without inserting, so a state that was never paged reads as page 0.
    const auto found = currentPageNumbers.find(PickableBuildButton::buildMenuCurrentState);
    return found == currentPageNumbers.end() ? 0 : found->second;
}

void UndergroundComputer::SetCurrentPage(int page) {
    // Kept by state, so each tab comes back to its own page. The same key means that a dialog's
    // state does not see the page of the tab beneath it.
    currentPageNumbers[PickableBuildButton::buildMenuCurrentState] = page;
}

int UndergroundComputer::ListLength() const {
    const SaveFileData* save = &StatTracker::Instance().GetSaveFileDataForMainUser();
    // The lists kept on this device are measured directly. Other filters load one page at a time
    // and rely on the total for the whole list.
    switch (currentFilter.filterType) {
        case FilterTypes::Local: return static_cast<int>(localSaveFilenames.size());
        case FilterTypes::Recent: return save ? static_cast<int>(save->recentSnapshotEntries.size()) : 0;
        case FilterTypes::Favourites: return save ? static_cast<int>(save->favoriteSnapshots.size()) : 0;
        default: return totalFeaturedEntries;
    }
}

int UndergroundComputer::NumPages() const {
    const int pageSize = PageSize();
    if (pageSize == 0) return 0;
    const int items = ListLength();
    // Rounds up, so a part-filled page counts. With 12 slots, 25 items give (25 + 11) / 12 = 3
    // pages and 24 items give 35 / 12 = 2.
    return items <= 0 ? 0 : (items + pageSize - 1) / pageSize;
}

bool UndergroundComputer::ShowingEmptyPage() const {
    // Recent and favourite levels come from the profile, so a running file operation does not hold
    // them up. For other filters, the page does not count as empty until the operation is over.
    const bool waitsForFiles = currentFilter.filterType != FilterTypes::Recent &&
                               currentFilter.filterType != FilterTypes::Favourites &&
                               WaitingForFileOperationOnCurrentPage();
    if (waitsForFiles) return false;
    if (IsDeviceList(currentFilter.filterType)) return ListLength() == 0;
    // An online list is judged by the loaded page: one record present is enough for it not to be
    // empty.
    return std::ranges::none_of(featuredLevelEntries, [](const auto& entry) { return entry.has_value(); });
}

bool UndergroundComputer::PagingHidden(bool forTheNumber) const {
    const States state = PickableBuildButton::buildMenuCurrentState;
    // The delete dialog hides the arrows in any case. For the page number, IsDialogState alone
    // decides.
    if (IsDialogState(state) || (!forTheNumber && state == States::DeleteDialog)) return true;
    if (MustHideAllUserLevels()) return true;
    // Local saves need no connection, so they alone keep their paging while online content is
    // hidden.
    if (HidingOnlineContent() && currentFilter.filterType != FilterTypes::Local) return true;
    return WaitingForFileOperationOnCurrentPage();
}

int UndergroundComputer::SelectedPageIndex() const {
    const SnapshotEntry* entry = EntryOf(PickableBuildButton::SelectedEntry.Get());
    // -1 stands for no selection or a selected button without an entry. Callers must test for it
    // before adding firstFeaturedEntryIndex.
    return entry ? entry->indexOnCurrentPage : -1;
}

bool UndergroundComputer::ShouldShowPrev() const {
    if (PagingHidden(false)) return false;
    // With the quick info open, the arrows step through single levels across page borders. Slot 0
    // has no predecessor when the page starts at 0, but has one when the page starts at 12.
    if (featuredQuickInfoEnabled) {
        const int index = SelectedPageIndex();
        return index != -1 && index + firstFeaturedEntryIndex > 0;
    }
    return NumPages() > 0 && CurrentPage() != 0;
}

bool UndergroundComputer::ShouldShowNext() const {
    if (PagingHidden(false)) return false;
    if (featuredQuickInfoEnabled) {
        const int index = SelectedPageIndex();
        // The sum is the zero-based place in the whole list. Of 25 levels, the last has place 24,
        // and 24 < 24 hides the arrow.
        return index != -1 && index + firstFeaturedEntryIndex < totalFeaturedEntries - 1;
    }
    const int pages = NumPages();
    // The test for pages is needed because with none the last page would be -1, and page 0 would
    // seem to have a successor.
    return pages > 0 && CurrentPage() != pages - 1;
}

bool UndergroundComputer::ShouldShowPageNumber() const {
    if (PagingHidden(true)) return false;
    if (featuredQuickInfoEnabled) return SelectedPageIndex() != -1;
    return NumPages() >= 2;
}

void UndergroundComputer::ClampCurrentPageNumber() {
    const int pages = NumPages();
    // Without pages the upper bound would be -1, below the lower one, which std::clamp does not
    // allow. When the third page loses its last level and two pages remain, page 2 becomes page 1.
    SetCurrentPage(pages == 0 ? 0 : std::clamp(CurrentPage(), 0, pages - 1));
}

void UndergroundComputer::OnClickNext() {
    const int pageSize = PageSize();
    if (featuredQuickInfoEnabled) {
        const int index = SelectedPageIndex();
        // Stops at the same end of the list as ShouldShowNext.
        if (index == -1 || index + firstFeaturedEntryIndex >= totalFeaturedEntries - 1) return;
        // Inside a page only the selection moves. With 12 slots, index 4 leads to 5, while index
        // 11 goes on to turn the page.
        if (index < pageSize - 1) return SelectSlot(index + 1);
        if (CurrentPage() + 1 >= NumPages()) return;
        SetCurrentPage(CurrentPage() + 1);
        // Must be set before the view is updated, because RefreshCurrentPage uses the request once
        // and then resets it.
        autoSelectIndexOnRefresh = 0;
        return UpdateFeaturedLevelView(firstFeaturedEntryIndex + pageSize);
    }
    if (CurrentPage() + 1 >= NumPages()) return;
    // When whole pages are turned, the selection is dropped first, as its entry belongs to the
    // page being left.
    PickableBuildButton::DeselectLastSelected();
    SetCurrentPage(CurrentPage() + 1);
    UpdateFeaturedLevelView(firstFeaturedEntryIndex + pageSize);
}

void UndergroundComputer::OnClickPrev() {
    const int pageSize = PageSize();
    if (featuredQuickInfoEnabled) {
        const int index = SelectedPageIndex();
        if (index == -1 || index + firstFeaturedEntryIndex < 1) return;
        if (index > 0) return SelectSlot(index - 1);
        if (CurrentPage() < 1) return;
        SetCurrentPage(CurrentPage() - 1);
        // Stepping back over a page border lands on the last slot, index 11 with 12 slots, so the
        // levels follow one another without a gap.
        autoSelectIndexOnRefresh = pageSize - 1;
        return UpdateFeaturedLevelView(firstFeaturedEntryIndex - pageSize);
    }
    if (CurrentPage() < 1) return;
    PickableBuildButton::DeselectLastSelected();
    SetCurrentPage(CurrentPage() - 1);
    UpdateFeaturedLevelView(firstFeaturedEntryIndex - pageSize);
}

void UndergroundComputer::SelectSlot(int index) {
    const std::vector<Ref<Object>>* slots = GetCurrentEntrySlots();
    // An index out of range or an empty slot is ignored, so callers may pass a neighbour's index
    // as it is.
    if (!slots || index < 0 || index >= static_cast<int>(slots->size()) || !(*slots)[index]) return;
    if (PickableBuildButton* button = (*slots)[index]->FindInChildren<PickableBuildButton>()) button->Select(false);
}

void UndergroundComputer::UpdatePageIndicator() {
    if (!pageIndicator) return;
    if (featuredQuickInfoEnabled) {
        // Shows the level's place in the whole list, counted from 1. Index 4 on a page that starts
        // at 12 gives 4 + 12 + 1, so 17/25.
        const int index = SelectedPageIndex();
        pageIndicator->SetText(index == -1 ? std::string()
                                           : std::to_string(index + firstFeaturedEntryIndex + 1) + "/" +
                                                 std::to_string(totalFeaturedEntries));
        return;
    }
    const int pages = NumPages();
    pageIndicator->SetText(pages == 0 ? std::string()
                                      : std::to_string(CurrentPage() + 1) + "/" + std::to_string(pages));
}

void UndergroundComputer::ClearFeaturedLevelPage() {
    PickableBuildButton::DeselectLastSelected();
    const std::vector<Ref<Object>>* slots = GetCurrentEntrySlots();
    if (!slots) return;
    for (const Ref<Object>& slot : *slots) {
        if (!slot) continue;
        // Inactive entries are included, because a slot that is already hidden may still hold a
        // thumbnail.
        if (SnapshotEntry* entry = slot->FindInChildren<SnapshotEntry>(Inactive::Include)) {
            entry->ClearTip();
            if (UiImage* thumbnail = entry->thumbnailImage.Get()) {
                // The cache must be told while the image is still set; after the next step there
                // is nothing left to name it by.
                if (thumbnail->GetImage())
                    LevelThumbnailCache::Instance().RemoveTextureUser(thumbnail->GetImage(), *entry);
                thumbnail->SetImage({});
                thumbnail->SetEnabled(false);
            }
        }
        // Hidden but not destroyed, so RefreshCurrentPage can fill the same entry again.
        slot->SetActive(false);
    }
}

void UndergroundComputer::RefreshCurrentPage() {
    // Must come before the indicator is written, because the list may have become shorter since
    // the page number was stored.
    ClampCurrentPageNumber();
    // Their own rules show or hide them from now on.
    if (prevButton) prevButton->Enable(true);
    if (nextButton) nextButton->Enable(true);
    UpdatePageIndicator();

    const std::vector<Ref<Object>>* slots = GetCurrentEntrySlots();
    const Template<Object>* entryTemplate = GetCurrentEntryTemplate();
    if (!slots) return;
    std::vector<std::pair<Ref<SnapshotEntry>, std::string>> localEntries;
    // Stops at the shorter of slots and records. A slot without a record is passed over and is not
    // switched on.
    for (size_t i = 0; i < slots->size() && i < featuredLevelEntries.size(); ++i) {
        Object* slot = (*slots)[i].Get();
        if (!slot || !featuredLevelEntries[i]) continue;
        slot->SetActive(true);
        Ref<SnapshotEntry> entry = slot->FindInChildren<SnapshotEntry>(Inactive::Include);
        // An entry is made only the first time a slot is used; later pages find it and overwrite
        // its contents.
        if (!entry && entryTemplate && *entryTemplate) {
            Ref<Object> made = entryTemplate->Instantiate({.parent = slot});
            // Cursors pick only what stands on the book's page.
            if (const Ref<InventoryPage> page = FindInParents<InventoryPage>()) page->AddInstantiatedElements(*made);
            entry = made->FindInChildren<SnapshotEntry>(Inactive::Include);
        }
        if (!entry) continue;
        PickableBuildButton* button = entry->Find<PickableBuildButton>();
        // The button may sit on the entry itself or on an object above it.
        if (!button) button = entry->FindInParents<PickableBuildButton>();
        if (button) {
            button->Enable(true);
            Ref<SnapshotEntry> tipped = entry;
            // The callback stays on the button after this refresh, so it holds its own reference
            // and tests it at each call.
            button->onShowTip = [tipped](bool show) {
                if (tipped) tipped->OnShowTip(show);
            };
        }
        // SelectedPageIndex reads this, and all stepping in the quick info depends on it.
        entry->indexOnCurrentPage = static_cast<int>(i);
        const FeaturedLevelData& record = *featuredLevelEntries[i];
        entry->Initialize(record, ShouldShowPublishedMark() && record.isPublished);
        // An entry without a code stands for a local file, so it is gathered for the check that
        // the file still exists.
        if (entry->Code().value_or("").empty()) localEntries.emplace_back(entry, entry->SnapshotName());
    }
    CheckLocalSaveFiles(std::move(localEntries));

    const int index = autoSelectIndexOnRefresh;
    if (index != -1 && index < static_cast<int>(slots->size())) StartRoutine(AutoSelectInOneFrame(index));
    if (!autoSelectCodeOnRefresh.empty() || !autoSelectLevelNameOnRefresh.empty()) {
        StartRoutine(AutoSelectInOneFrame(autoSelectCodeOnRefresh, autoSelectLevelNameOnRefresh));
    }
    // Each request holds for one refresh. The routines took their texts by value, so clearing them
    // here does not reach those still waiting.
    autoSelectIndexOnRefresh = -1;
    autoSelectCodeOnRefresh.clear();
    autoSelectLevelNameOnRefresh.clear();
}

void UndergroundComputer::CheckLocalSaveFiles(std::vector<std::pair<Ref<SnapshotEntry>, std::string>> entries) {
    if (entries.empty()) return;
    std::vector<std::string> names;
    for (const auto& [entry, name] : entries) {
        // Several entries can share a name, and each file needs only one look.
        if (std::ranges::find(names, name) == names.end()) names.push_back(name);
    }
    // Filled by the file job and read by the step after it. The file job gets names only, since it
    // runs on a worker thread and must not touch entries.
    auto missing = std::make_shared<std::set<std::string>>();
    const std::string folder = SaveFolders::Levels();
    WorkerThreadManager::Instance().AddFileOpJob(
        [names, folder, missing] {
            for (const std::string& name : names) {
                // A name that could reach outside the folder stands for no file of ours.
                if (!IsSafeLevelFileName(name) || !QuickSaver::CheckLocalSaveExistsThreadSafe(folder, name)) {
                    missing->insert(name);
                }
            }
        },
        [entries = std::move(entries), missing] {
            for (const auto& [entry, name] : entries) {
                // The entry may have gone while the files were being checked.
                if (entry && missing->contains(name)) entry->MarkFileMissing();
            }
        });
}

Routine UndergroundComputer::AutoSelectInOneFrame(int idx) {
    co_await NextFrame();
    // Fetched after the wait, because the tab and its slots can change within the frame.
    const std::vector<Ref<Object>>* slots = GetCurrentEntrySlots();
    if (!slots || idx < 0 || idx >= static_cast<int>(slots->size()) || !(*slots)[idx]) co_return;
    if (PickableBuildButton* button = (*slots)[idx]->FindInChildren<PickableBuildButton>()) button->Select(true);
}

Routine UndergroundComputer::AutoSelectInOneFrame(std::string code, std::string levelName) {
    co_await NextFrame();
    const std::vector<Ref<Object>>* slots = GetCurrentEntrySlots();
    if (!slots) co_return;
    const std::optional<std::string> sanitized = GameSparksQuery::SanitizeSnapshotCode(code);
    for (const Ref<Object>& slot : *slots) {
        // Hidden slots keep the entry of an earlier page, which could match by mistake.
        if (!slot || !slot->IsActive()) continue;
        SnapshotEntry* entry = slot->FindInChildren<SnapshotEntry>();
        if (!entry) continue;
        // A given code decides alone, compared in cleaned form, and one that cannot be cleaned
        // matches nothing. The name counts only when no code was given.
        const bool matches =
            !code.empty() ? sanitized && GameSparksQuery::SanitizeSnapshotCode(entry->Code().value_or("")) == sanitized
                          : entry->LevelData().name.value_or("") == levelName;
        if (!matches) continue;
        if (PickableBuildButton* button = entry->Find<PickableBuildButton>()) button->Select(false);
        co_return;
    }
}

// ----- Votes -----

void UndergroundComputer::OnClickUpvote() {
    CastVote(1);
}

void UndergroundComputer::OnClickDownvote() {
    CastVote(-1);
}

void UndergroundComputer::CastVote(int vote) {
    SnapshotEntry* entry = EntryOf(PickableBuildButton::SelectedEntry.Get());
    GameSparksManager* backEnd = GameSparksManager::Instance();
    // Only an online level with a code can be voted on, and nothing is masked before this is
    // settled.
    if (!entry || entry->LevelData().isLocal || !entry->LevelData().code || !backEnd) return;
    AddLoadingOperation();
    // Blocks further clicks until the answer comes, so a second vote cannot overtake the first.
    PickableButton::maskAll = true;
    // Repeating a vote withdraws it. With myVote at 1, an upvote sends 0 and a downvote sends -1.
    const int sent = vote == entry->LevelData().myVote ? 0 : vote;
    std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
    Ref<SnapshotEntry> voted = entry;
    // The connection is not bound to the computer, so the masks are lifted even if the computer is
    // gone by then. For that reason the reset stands before the test of self.
    query->FinishListeners.ConnectForever([self = Ref<UndergroundComputer>(this), voted](GameSparksQuery& answered) {
        PickableButton::ResetMasks();
        if (!self) return;
        self->RemoveLoadingOperation();
        if (answered.HasError()) return Log::Error("Error casting vote: {}", answered.Error());
        const int rating = answered.GetResultDataInt("newRating", 1);
        const int myVote = answered.GetResultDataInt("myVote", 0);
        if (voted) {
            voted->LevelData().rating = rating;
            voted->LevelData().myVote = myVote;
        }
        if (self->quickInfoPane) self->quickInfoPane->SetVoteInfo(rating, myVote);
    });
    // Sent only after the listener is connected, so the answer cannot be missed.
    query->CastLevelVote(entry->LevelData().code.value_or(""), sent);
}

}  // namespace brambleton
