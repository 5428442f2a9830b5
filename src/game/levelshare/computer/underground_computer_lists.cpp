// The computer's list page: which list is shown, its filters and search, and one player's levels.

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

// ----- Tabs and the main filter -----

void UndergroundComputer::OnSelectFeaturedLevelTab(bool refreshCurrentPage, bool resetFilters) {
    // With refreshCurrentPage alone, the list is emptied and redrawn without a new query. With
    // resetFilters, the filters go back to their defaults and RefreshMainFilter loads the list
    // again.
    PickableBuildButton::buildMenuCurrentState = States::FeaturedLevelTab;
    if (refreshCurrentPage) {
        featuredLevelEntries.clear();
        totalFeaturedEntries = 0;
        firstFeaturedEntryIndex = 0;
    }
    // The filter is there from the start, so only a reset chooses the list again.
    if (!resetFilters) {
        UpdateVisibility();
        if (refreshCurrentPage) RefreshCurrentPage();
        return;
    }
    {
        // The translation table picks the starting list: the text "1" selects entry 1, anything
        // else entry 0. Each field behind a drop-down is set next to it, and the search text is
        // emptied, because OnClickQuickFilter copies these values into the filter when
        // RefreshMainFilter runs below.
        SelectQuietly(mainFilterDropdown, Localization::Translate("DefaultLevelNetFilter") == "1" ? 1 : 0);
        SelectQuietly(levelTypeDropdown, 0);
        currentLevelType = LevelTypes::Any;
        SelectQuietly(dateCutoffDropdown, 0);
        cutoffDays = 0;
        SelectQuietly(difficultyDropdown, 0);
        lowerDifficultyBound = 0;
        upperDifficultyBound = 1;
        if (advancedSearchBox && advancedSearchBox->inputField) advancedSearchBox->inputField->SetText("");
    }
    RefreshMainFilter(-1);
    // Comes after RefreshMainFilter, which may have locked some of these drop-downs, so all of
    // them can be clicked after a reset.
    for (DropdownMenu* dropdown :
         {mainFilterDropdown.Get(), levelTypeDropdown.Get(), dateCutoffDropdown.Get(), difficultyDropdown.Get()}) {
        if (dropdown) dropdown->SetClickDisabled(false);
    }
    UpdateVisibility();
}

void UndergroundComputer::OpenSpecialFilterPage(FeaturedSpecialFilter::SpecialFilterType filterType) {
    featuredLevelEntries.clear();
    totalFeaturedEntries = 0;
    firstFeaturedEntryIndex = 0;
    // If no entry carries the wanted filter type, or there is no drop-down, the present selection
    // stays and is the one refreshed below.
    const Ref<DropdownEntry> entry =
        !mainFilterDropdown ? nullptr
                            : mainFilterDropdown->FindFirstDropdownEntryWithCriteria([&](const DropdownEntry& e) {
                                  const FeaturedSpecialFilter* special = e.Find<FeaturedSpecialFilter>();
                                  return special && special->type == filterType;
                              });
    if (entry) mainFilterDropdown->OnClickDropdownEntry(*entry, false);
    PickableBuildButton::buildMenuCurrentState = States::FeaturedLevelTab;
    PickableBuildButton::DeselectLastSelected();
    RefreshMainFilter(-1);
    // Both flags are false because RefreshMainFilter has already started or finished filling the
    // list. Asking for a refresh here would empty the entries again.
    OnSelectFeaturedLevelTab(false, false);
}

void UndergroundComputer::OnMainFilterDropdownValueChange() {
    RefreshMainFilter(-1);
}

// Loads the list that the selected main filter entry stands for. A gotoPage of -1 means that no
// page was asked for: page 0 is used, and a local list is told not to keep its page. With 8
// entries to a page, gotoPage 2 gives a startIndex of 16. The entry's components are tried in the
// order quick, admin, special, and the first one found decides how the list is loaded.
void UndergroundComputer::RefreshMainFilter(int gotoPage) {
    const int pageSize = PageSize();
    const int page = gotoPage == -1 ? 0 : gotoPage;
    SetCurrentPage(page);
    const int startIndex = page * pageSize;
    if (adminFlaggedLevelControls) adminFlaggedLevelControls->SetActive(false);

    const Ref<DropdownEntry> selected = SelectedOf(mainFilterDropdown);
    if (!selected) return;
    for (DropdownMenu* dropdown : {levelTypeDropdown.Get(), dateCutoffDropdown.Get(), difficultyDropdown.Get()}) {
        if (dropdown) dropdown->SetClickDisabled(false);
    }
    const FeaturedSpecialFilter* special = selected->Find<FeaturedSpecialFilter>();
    if (advancedSearchBox) advancedSearchBox->GetObject().SetActive(!special);
    // An entry can name drop-downs that make no sense for its list. They are locked and put back
    // on their first entry; the loop above has unlocked them all, so locks from the previous entry
    // do not linger.
    if (const FeaturedDisableDropdowns* disable = selected->Find<FeaturedDisableDropdowns>()) {
        for (const Ref<DropdownMenu>& dropdown : disable->dropdownsToDisable) {
            if (!dropdown) continue;
            dropdown->SetClickDisabled(true);
            dropdown->SelectEntryByIndex(0, false);
        }
    }

    if (const FeaturedQuickFilter* quick = selected->Find<FeaturedQuickFilter>()) {
        // A quick filter tied to a user id shows that player's own levels. ShowMyLevels sets the
        // panel mode itself and needs the player to be in the lobby.
        if (!quick->sortingFilter.restrictToUserId || quick->sortingFilter.restrictToUserId->empty()) {
            // The panel mode has to be set before the filter is applied, because
            // OnClickQuickFilter reads it to decide whether unpublished levels may be listed.
            SetTopPanelMode(FeaturedLevelTopPanelModes::QuickFilters);
            OnClickQuickFilter(quick->sortingFilter, page);
        } else {
            ShowMyLevels(quick->sortingFilter);
        }
        return;
    }
    if (special) SetTopPanelMode(FeaturedLevelTopPanelModes::QuickFilters);
    if (const FeaturedAdminFilter* admin = selected->Find<FeaturedAdminFilter>()) {
        SetTopPanelMode(FeaturedLevelTopPanelModes::QuickFilters);
        OnClickQuickFilter(admin->sortingFilter, 0);
        if (adminFlaggedLevelControls) {
            adminFlaggedLevelControls->SetActive(admin->filterType == FeaturedAdminFilter::FilterType::Flagged);
        }
        return;
    }
    if (!special) return;

    // Device lists do not go through OnClickQuickFilter. Only the level type is handed to
    // MakeFilter; the date, difficulty and search settings are not copied in.
    currentFilter = special->MakeFilter(currentLevelType);
    const bool keepPage = gotoPage != -1;
    switch (special->type) {
        case FeaturedSpecialFilter::SpecialFilterType::Favourites:
            // Favourites and recent levels are loaded only with a back end session, while the
            // local saves below can be listed without one.
            if (BackEndConnected() && !MustHideAllUserLevels()) {
                PopulateFeaturedLevelEntriesFromFavourites(startIndex, [this] { RefreshCurrentPage(); });
            }
            break;
        case FeaturedSpecialFilter::SpecialFilterType::Recent:
            if (BackEndConnected() && !MustHideAllUserLevels()) {
                PopulateFeaturedLevelEntriesFromRecent(startIndex, [this] { RefreshCurrentPage(); });
            }
            break;
        case FeaturedSpecialFilter::SpecialFilterType::Local:
            if (!MustHideAllUserLevels()) {
                RefreshLocalSavesList(keepPage, [this] { RefreshCurrentPage(); });
            }
            break;
    }
    // A device list is left through the tabs.
    if (mainFilterDropdown) mainFilterDropdown->SetClickDisabled(currentFilter.IsSpecialFilterType());
}

// ----- Filter settings -----

void UndergroundComputer::SetFeaturedLevelMode(int levelType, bool refreshSearch) {
    // The choice is kept twice: currentFilter serves the query that may follow now, and
    // currentLevelType is copied into each filter that OnClickQuickFilter builds later. The other
    // filter setters follow the same pattern. The number is cast unchecked, so callers must pass a
    // valid LevelTypes value.
    currentLevelType = static_cast<LevelTypes>(levelType);
    currentFilter.levelType = currentLevelType;
    if (!refreshSearch) return;
    if (currentFilter.filterType == FilterTypes::Local) {
        // Local saves are gathered again before the view is filled from index 0; the other lists
        // only need their view updated.
        RefreshLocalSavesList(false, [this] { UpdateFeaturedLevelView(0); });
    } else {
        UpdateFeaturedLevelView(0);
    }
}

void UndergroundComputer::UpdateLevelTypeFromDropdownValues(bool refreshPage) {
    const Ref<DropdownEntry> selected = SelectedOf(levelTypeDropdown);
    if (!selected) return;
    if (const FeaturedLevelTypeDropdownData* data = selected->Find<FeaturedLevelTypeDropdownData>()) {
        SetFeaturedLevelMode(static_cast<int>(data->levelType), refreshPage);
    }
}

void UndergroundComputer::OnLevelTypeDropdownValueChange() {
    UpdateLevelTypeFromDropdownValues(true);
}

void UndergroundComputer::UpdateDateCutoffFromDropdownValues() {
    const Ref<DropdownEntry> selected = SelectedOf(dateCutoffDropdown);
    const FeaturedDateCutoffDropdownData* data = selected ? selected->Find<FeaturedDateCutoffDropdownData>() : nullptr;
    // No selection, or an entry without data, counts as 0 days, the same value that a reset of the
    // filters sets.
    cutoffDays = data ? data->days : 0;
    currentFilter.cutoffDays = cutoffDays;
}

void UndergroundComputer::OnDateCutoffDropdownValueChange() {
    UpdateDateCutoffFromDropdownValues();
    UpdateFeaturedLevelView(0);
}

void UndergroundComputer::UpdateDifficultyFromDropdownValues() {
    const Ref<DropdownEntry> selected = SelectedOf(difficultyDropdown);
    const FeaturedDifficultyDropdownData* data = selected ? selected->Find<FeaturedDifficultyDropdownData>() : nullptr;
    // Without data the bounds are 0 and 1, as after a reset.
    lowerDifficultyBound = data ? data->lowerLimit : 0;
    upperDifficultyBound = data ? data->upperLimit : 1;
    currentFilter.lowerDifficultyBound = lowerDifficultyBound;
    currentFilter.upperDifficultyBound = upperDifficultyBound;
}

void UndergroundComputer::OnDifficultyDropdownValueChange() {
    UpdateDifficultyFromDropdownValues();
    UpdateFeaturedLevelView(0);
}

void UndergroundComputer::SetFeaturedViewMode(int viewMode, bool refreshSearch) {
    currentViewMode = static_cast<ViewModes>(viewMode);
    UpdateVisibility();
    if (refreshSearch) UpdateFeaturedLevelView(0);
}

void UndergroundComputer::SetAllowUnpublishedToggle(bool value, bool refreshSearch) {
    allowUnpublished = value;
    currentFilter.allowUnpublished = value;
    if (allowUnpublishedAdminText) allowUnpublishedAdminText->color.a = value ? 0.5f : 1;
    // This image shows the opposite of value: it is on while unpublished levels are left out.
    if (showPublishedYesImage) showPublishedYesImage->SetEnabled(!value);
    UpdateVisibility();
    if (refreshSearch) UpdateFeaturedLevelView(0);
}

void UndergroundComputer::OnClickAllowUnpublishedToggle() {
    SetAllowUnpublishedToggle(!allowUnpublished, true);
}

void UndergroundComputer::SetShowMods(int val, bool refreshSearch) {
    showMods = val;
    currentFilter.showMods = val;
    static constexpr const char* tips[] = {"UndergroundComputer/ShowAllLevels", "UndergroundComputer/ShowOnlyModifiers",
                                           "UndergroundComputer/ShowWithoutModifiers"};
    // The clamp only guards the lookup in tips; showMods and the filter keep val as given. 0 lists
    // all levels, 1 only those with modifiers, 2 only those without.
    if (showModsTipText) showModsTipText->SetText(Localization::Translate(tips[std::clamp(val, 0, 2)]));
    if (showModsOverlayYesImage) showModsOverlayYesImage->SetEnabled(val == 1);
    if (showModsOverlayNoImage) showModsOverlayNoImage->SetEnabled(val == 2);
    UpdateVisibility();
    if (refreshSearch) UpdateFeaturedLevelView(0);
}

void UndergroundComputer::OnClickShowModsToggle() {
    // Steps through 0, 1 and 2 and then back: (2 + 1) % 3 is 0.
    SetShowMods((showMods + 1) % 3, true);
}

void UndergroundComputer::OnAdminApprovalStatusDropdownValueChange() {
    const Ref<DropdownEntry> selected = SelectedOf(adminApprovalStatusDropdown);
    // -1 stands for no selected status. The list is then asked for from its present first entry
    // rather than from 0, so a moderator stays at the same place.
    currentFilter.approvalStatusFilter = selected ? selected->EntryValue : -1;
    UpdateFeaturedLevelView(firstFeaturedEntryIndex);
}

void UndergroundComputer::OnClickAdminHideAcknowledged(PickCursor* /*pickCursor*/) {
    adminHideAcknowledgedReports = !adminHideAcknowledgedReports;
    currentFilter.hideAcknowledged = adminHideAcknowledgedReports;
    UpdateFeaturedLevelView(firstFeaturedEntryIndex);
}

// ----- Querying -----

void UndergroundComputer::OnClickQuickFilter(const SortingFilter& filter, int forcePage) {
    // Works on a copy, so the filter stored on the drop-down entry stays as it was. The computer's
    // own settings are laid over it, then the search words, and ApplyFilter gets the result.
    SortingFilter clone = filter;
    clone.levelType = currentLevelType;
    // The toggle has an effect here only for an admin or in the panel of the user's own levels;
    // for anyone else the filter leaves unpublished levels out.
    clone.allowUnpublished =
        (MainUserIsAdmin() || topPanelMode == FeaturedLevelTopPanelModes::MyLevels) && allowUnpublished;
    clone.cutoffDays = cutoffDays;
    clone.lowerDifficultyBound = lowerDifficultyBound;
    clone.upperDifficultyBound = upperDifficultyBound;
    clone.showMods = showMods;

    const std::string typed = advancedSearchBox && advancedSearchBox->inputField
                                  ? SanitizeSearchQuery(advancedSearchBox->inputField->Text())
                                  : std::string();
    // Unchanged search text reuses the words that were filtered last time, so turning a page or
    // changing the list does not run the word filter again. An empty box takes this way too once
    // the remembered text is empty.
    if (typed == lastFilteredSearchQuery) {
        clone.searchTerms = lastFilteredSearchQueryResult;
        return ApplyFilter(std::move(clone), forcePage);
    }
    lastFilteredSearchQuery = typed;
    if (!WordFilter::PlatformHasWordFilter) {
        lastFilteredSearchQueryResult = typed;
        clone.searchTerms = typed;
        return ApplyFilter(std::move(clone), forcePage);
    }
    Ref<UndergroundComputer> self = this;
    // The answer may come later, so the lambda owns its copy of the filter and checks that the
    // computer still exists. It is mutable so that the copy can be moved on to ApplyFilter.
    WordFilter::FilterText(*this, typed, [self, clone, forcePage](const std::string& filtered) mutable {
        if (!self) return;
        std::string words = filtered;
        // Masked words come back as asterisks. Turned into spaces and compacted, "red *** tower"
        // is searched for as "red tower".
        ReplaceAll(words, '*', ' ');
        self->lastFilteredSearchQueryResult = SanitizeSearchQuery(words);
        clone.searchTerms = self->lastFilteredSearchQueryResult;
        self->ApplyFilter(std::move(clone), forcePage);
    });
}

// The filter is stored before the checks, so currentFilter names the chosen list even when nothing
// may be fetched. Under a platform restriction on user levels, only the local list goes on. The
// page becomes an entry index: page 3 with 8 entries to a page starts at 24.
void UndergroundComputer::ApplyFilter(SortingFilter filter, int page) {
    currentFilter = std::move(filter);
    if (!BackEndConnected() || MustHideAllUserLevels() ||
        (UserLevelsRestricted() && currentFilter.filterType != FilterTypes::Local)) {
        return;
    }
    UpdateFeaturedLevelView(page * PageSize());
}

// Fills the view from startIndex, which counts entries and not pages. Local saves are drawn at
// once, recent and favourite levels when their callback runs, and the other lists when
// OnLevelListAnswer gets the back end's reply.
void UndergroundComputer::UpdateFeaturedLevelView(int startIndex) {
    const int pageSize = PageSize();
    switch (currentFilter.filterType) {
        case FilterTypes::Local:
            ClearFeaturedLevelPage();
            // A page size of 0 would divide by zero. Otherwise the division rounds down: index 17
            // with 8 entries to a page is on page 2.
            SetCurrentPage(pageSize == 0 ? 0 : startIndex / pageSize);
            PopulateFeaturedLevelEntriesFromLocalSaves(startIndex);
            RefreshCurrentPage();
            break;
        case FilterTypes::Recent:
        case FilterTypes::Favourites: {
            ClearFeaturedLevelPage();
            SetCurrentPage(pageSize == 0 ? 0 : startIndex / pageSize);
            // The callback holds a Ref and tests it, since the computer may be gone before the
            // entries are ready.
            auto refresh = [self = Ref<UndergroundComputer>(this)] {
                if (self) self->RefreshCurrentPage();
            };
            if (currentFilter.filterType == FilterTypes::Recent) {
                PopulateFeaturedLevelEntriesFromRecent(startIndex, refresh);
            } else {
                PopulateFeaturedLevelEntriesFromFavourites(startIndex, refresh);
            }
            break;
        }
        default: {
            // One list query at a time: a request made meanwhile is dropped.
            if (loadingOperations > 0) return;
            GameSparksManager* backEnd = GameSparksManager::Instance();
            if (!backEnd) return;
            // The mask and the loading count are taken only after the early returns above, because
            // it is the query's answer that undoes them.
            MaskAllButTabs();
            AddLoadingOperation();
            ClearFeaturedLevelPage();
            std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
            // A computer that went with its scene leaves no menu masked behind it.
            query->FinishListeners.ConnectForever([self = Ref<UndergroundComputer>(this)](GameSparksQuery& answered) {
                if (!self) return PickableButton::ResetMasks();
                self->OnLevelListAnswer(answered);
            });
            // Set before the request goes out, since OnLevelListAnswer accepts only the query held
            // here and ignores the rest.
            currentQuery = query;
            query->GetFeaturedLevelList(startIndex, pageSize, currentFilter);
            break;
        }
    }
    // A back end request that was dropped above has already returned, so it leaves the breadcrumbs
    // as they were.
    MemorizeBreadcrumbs();
}

void UndergroundComputer::OnLevelListAnswer(GameSparksQuery& query) {
    // Comes before the test for an old query, because every list query that was sent added one
    // operation. If an ignored answer kept its count, loadingOperations would stay above 0 and
    // later list requests would be dropped.
    RemoveLoadingOperation();
    if (currentQuery.get() != &query) return Log::Info("Ignoring result for old query");
    currentQuery.reset();
    // Lifted before the result is looked at, so the menu can be used again after an error too.
    PickableButton::ResetMasks();

    std::string message;
    if (query.HasError()) {
        message = "Error with search query: " + query.Error();
    } else {
        // A fault while reading the result ends up in the same message as a failed query. The
        // details go to the log, and the player sees only a translated line.
        try {
            totalFeaturedEntries = query.GetResultDataInt("totalEntries", 0);
            firstFeaturedEntryIndex = query.GetResultDataInt("firstEntryIndex", 0);
            const int pageSize = PageSize();
            // The page follows the first index that the back end reports, not the one that was
            // asked for: 16 with 8 entries to a page shows page 2.
            SetCurrentPage(pageSize == 0 ? 0 : firstFeaturedEntryIndex / pageSize);
            if (const int64_t* date = query.GetResultData<int64_t>("date")) lastRefreshTimestamp = *date;
            // Cleared first, so an answer without records leaves an empty list and not the
            // previous one.
            featuredLevelEntries.clear();
            if (const auto* records = query.GetResultData<std::vector<FeaturedLevelData>>("records")) {
                featuredLevelEntries.assign(records->begin(), records->end());
            }
            RefreshCurrentPage();
        } catch (const std::exception& fault) {
            message = std::string("Error while parsing response: ") + fault.what() + "\n";
        }
    }
    if (message.empty()) return;
    Log::Error("{}", message);
    ShowUserMessage({.Text = Localization::Translate("UndergroundComputer/ErrorWithSearch"),
                     .Duration = ErrorMessageSeconds,
                     .Priority = UserMsgPriority::hi,
                     .TiedToCurrentScene = true});
    Audio::Post("UI_Snapshot_Error", GetObject());
}

// ----- Search -----

std::string UndergroundComputer::SanitizeSearchQuery(const std::string& str) {
    // Text of one byte or none counts as no search: "a" becomes empty, "ab" stays. The size is in
    // bytes, so a single character that is encoded in several bytes passes.
    std::string compact = Util_String::CompactWhitespaces(str);
    return compact.size() <= 1 ? std::string() : compact;
}

void UndergroundComputer::ActivateAdvancedSearchField(PickCursor* pickcursor) {
    if (!advancedSearchBox || !advancedSearchBox->inputField) return;
    Ref<UndergroundComputer> self = this;
    Controller::LockInputField(
        *advancedSearchBox->inputField,
        [self](const std::string& text) {
            if (self) self->OnAdvancedSearchFieldSubmitted(text);
        },
        true);
    // While text is being typed, only the search box and its button can be picked.
    // OnAdvancedSearchFieldSubmitted lifts this mask when the text is handed in.
    PickableButton::AllowOnlyButtons({advancedSearchBox.Get(), advancedSearchButton.Get()});
    if (IPlatformServices* platform = IPlatformServices::Find()) {
        platform->OpenVirtualKeyboard(pickcursor, 0, 0, 0, 0);
    }
}

void UndergroundComputer::OnAdvancedSearchFieldSubmitted(const std::string& str) {
    const std::string sanitized = SanitizeSearchQuery(str);
    // Remembering the text here lets OnClickQuickFilter, which reads the same box again, recognise
    // it and take the filtered words without a second run of the word filter.
    lastFilteredSearchQuery = sanitized;
    if (sanitized.empty()) {
        lastFilteredSearchQuery.clear();
        lastFilteredSearchQueryResult.clear();
        if (advancedSearchBox && advancedSearchBox->inputField) advancedSearchBox->inputField->SetText("");
        DoAdvancedSearch("");
        PickableButton::ResetMasks();
        return;
    }
    auto search = [self = Ref<UndergroundComputer>(this)](const std::string& filtered) {
        if (!self) return;
        std::string words = filtered;
        ReplaceAll(words, '*', ' ');
        // Must be stored before DoAdvancedSearch, which ends in OnClickQuickFilter, where the
        // search words are taken from this field.
        self->lastFilteredSearchQueryResult = words;
        // Lifted before the search starts, because a back end query puts up a mask of its own that
        // has to stay until its answer.
        PickableButton::ResetMasks();
        self->DoAdvancedSearch(words);
    };
    if (WordFilter::PlatformHasWordFilter) {
        WordFilter::FilterText(*this, sanitized, search);
    } else {
        search(sanitized);
    }
}

void UndergroundComputer::DoAdvancedSearch(const std::string& str) {
    // Words that are already in the filter start no new query; a filter without search words
    // counts as empty text.
    if (currentFilter.searchTerms.value_or("") == str) return;
    SortingFilter clone = currentFilter;
    clone.searchTerms = str;
    currentFilter = clone;
    // A new search begins on page 0, since the old page number may lie beyond the end of the new
    // results.
    OnClickQuickFilter(clone, 0);
}

void UndergroundComputer::OnClickAdvancedSearchErase() {
    // The box has to be emptied first: OnClickQuickFilter reads the words from the box and not
    // from the filter it is given.
    if (advancedSearchBox && advancedSearchBox->inputField) advancedSearchBox->inputField->SetText("");
    DoAdvancedSearch("");
}

// ----- One player's levels -----

void UndergroundComputer::ShowLevelsByPlayer(const std::string& playerName, const std::string& platformId,
                                             const SortingFilter& filter, SocialPlatform platform, bool isAnonymous,
                                             bool isMe, int startPage) {
    // Remembers whose levels were shown last, but only for other players; opening one's own levels
    // leaves the earlier player's details in place.
    if (!isMe) {
        lastDisplayedUserInfo = UserInfoPopup::UserInfo{.username = playerName,
                                                        .GSID = filter.restrictToUserId.value_or(""),
                                                        .GSID_old = filter.restrictToGSID.value_or(""),
                                                        .platformID = platformId,
                                                        .platform = platform,
                                                        .shouldBeAnonymous = isAnonymous};
    }
    if (playerLevelsNameTag) {
        playerLevelsNameTag->Initialize(playerName, platformId, filter.restrictToUserId.value_or(""), platform,
                                        isAnonymous);
    }
    // Saved before the calls below replace the filter, the page and the panel mode.
    // CloseLevelsByPlayer goes back to these values. Only one step is kept, so another call
    // overwrites it.
    previousFilter = currentFilter;
    previousPage = CurrentPage();
    previousPanelMode = topPanelMode;
    SetTopPanelMode(isMe ? FeaturedLevelTopPanelModes::MyLevels : FeaturedLevelTopPanelModes::PlayerLevels);
    OnClickQuickFilter(filter, startPage);
}

void UndergroundComputer::ShowMyLevels(const SortingFilter& sortingFilter) {
    const std::string id = sortingFilter.restrictToUserId.value_or("");
    const Ref<LobbyManager> lobby = LobbyManager::instance();
    const Ref<LobbyPlayer> player = lobby ? lobby->GetLobbyPlayerByGSID(id) : nullptr;
    // Without a lobby, or if the user is not in it, the name and platform id are unknown; the
    // panel mode and the list then stay as they are.
    if (!player) return Log::Error("Could not find LobbyPlayer for GSID {}", id);
    ShowLevelsByPlayer(player->playerName, player->platformUniqueID, sortingFilter, LobbyPlayer::LocalMachinePlatform,
                       false, true, 0);
}

void UndergroundComputer::CloseLevelsByPlayer() {
    // Restored first, because OnClickQuickFilter below checks the mode before it lets unpublished
    // levels into the list.
    SetTopPanelMode(previousPanelMode);
    PickableBuildButton::DeselectLastSelected();
    // With no filter to go back to, the tab opens with its default filters.
    if (!previousFilter) return OnSelectFeaturedLevelTab(true, true);
    OnClickQuickFilter(*previousFilter, previousPage);
    // Cleared after its filter has been applied again, so a second close finds nothing stored and
    // opens the default list.
    previousFilter.reset();
    previousPage = 0;
    previousPanelMode = FeaturedLevelTopPanelModes::QuickFilters;
}

}  // namespace brambleton
