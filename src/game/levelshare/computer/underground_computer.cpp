/*
 * Sets up the level browser, decides what its first opening lists, and keeps its parts shown or
 * hidden to suit the current state. Initialize comes first: it fills the slot pages that the slot
 * getters and UpdateVisibility read. After that, events arrive through handleEvent, while OnUpdate
 * polls each frame for what no event reports here, such as a change in whether online content is
 * hidden. The page in view follows from two shared static values,
 * PickableBuildButton::buildMenuCurrentState and currentViewMode. UpdateVisibility turns these
 * into visible objects, so it has to run again after either one changes.
 */
#include "game/levelshare/computer/underground_computer.h"

#include "engine/input/keyboard.h"
#include "engine/render/sprite.h"
#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_image.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller.h"
#include "game/input/controller_monitor.h"
#include "game/levelshare/computer/custom_portal.h"
#include "game/levelshare/computer/featured_quick_info_pane.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/levelshare/moderation/admin_panel_dialog.h"
#include "game/levelshare/moderation/view_reports_dialog.h"
#include "game/levelshare/players/ugc_name_tag.h"
#include "game/levelshare/reports/report_dialog.h"
#include "game/levelshare/sharing/delete_dialog.h"
#include "game/levelshare/sharing/share_dialog.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/buttons/dropdown_menu.h"
#include "game/menus/buttons/small_buttons.h"
#include "game/menus/widgets/scroll_arrow_controller.h"
#include "game/net/lobby_manager.h"
#include "game/online/backend/platform_feature_restrictions.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"

namespace brambleton {

REGISTER_COMPONENT(UndergroundComputer);

void UndergroundComputer::DisplaySlotDef::Describe(Fields& fields) {
    fields.Optional("entryTemplate", entryTemplate);
    fields.Optional("slotContainer", slotContainer);
}

// The page is required because it becomes the key in perPageDisplaySlotDefs. Either view may be
// left out, and that view then has no slots.
void UndergroundComputer::DisplaySlotPageDef::Describe(Fields& fields) {
    fields.Required("buildPage", buildPage);
    fields.Optional("listViewSlotDef", listViewSlotDef);
    fields.Optional("gridViewSlotDef", gridViewSlotDef);
}

void UndergroundComputer::LevelSignSprite::Describe(Fields& fields) {
    fields.Required("level", level);
    fields.Required("sprite", sprite);
}

// The fields bound here are optional, so a computer may be set up without some of its parts. That
// is why the methods test references for null before they use them.
void UndergroundComputer::Describe(Fields& fields) {
    fields.Optional("levelSignSprites", levelSignSprites);
    fields.Optional("displaySlotDefs", displaySlotDefs);
    fields.Optional("codeEntryField", codeEntryField);
    fields.Optional("codeStatusText", codeStatusText);
    fields.Optional("codeStatusCheckmark", codeStatusCheckmark);
    fields.Optional("codeArchivedText", codeArchivedText);
    fields.Optional("codeSaveLocalCopy", codeSaveLocalCopy);
    fields.Optional("nextButton", nextButton);
    fields.Optional("prevButton", prevButton);
    fields.Optional("pageIndicator", pageIndicator);
    fields.Optional("ComputerSlots", ComputerSlots);
    fields.Optional("tabContainer", tabContainer);
    fields.Optional("spinnyLoadingThing", spinnyLoadingThing);
    fields.Optional("metadataList", metadataList);
    fields.Optional("mainRowContainer", mainRowContainer);
    fields.Optional("mainFilterContainer", mainFilterContainer);
    fields.Optional("playerLevelsContainer", playerLevelsContainer);
    fields.Optional("quickInfoPane", quickInfoPane);
    fields.Optional("myLevelsQuickFilter", myLevelsQuickFilter);
    fields.Optional("currentFilter", currentFilter);
    fields.Optional("playerLevelsNameTag", playerLevelsNameTag);
    fields.Optional("shareDialog", shareDialog);
    fields.Optional("reportDialog", reportDialog);
    fields.Optional("viewReportsDialog", viewReportsDialog);
    fields.Optional("adminPanelButton", adminPanelButton);
    fields.Optional("adminPanelContainer", adminPanelContainer);
    fields.Optional("adminPanelTemplate", adminPanelTemplate);
    fields.Optional("adminFlaggedLevelControls", adminFlaggedLevelControls);
    fields.Optional("adminApprovalStatusDropdown", adminApprovalStatusDropdown);
    fields.Optional("adminHideAcknowledgedCheckmark", adminHideAcknowledgedCheckmark);
    fields.Optional("allowUnpublishedAdminText", allowUnpublishedAdminText);
    fields.Optional("showPublishedYesImage", showPublishedYesImage);
    fields.Optional("showModsTipText", showModsTipText);
    fields.Optional("showModsOverlayYesImage", showModsOverlayYesImage);
    fields.Optional("showModsOverlayNoImage", showModsOverlayNoImage);
    fields.Optional("mainFilterDropdown", mainFilterDropdown);
    fields.Optional("levelTypeDropdown", levelTypeDropdown);
    fields.Optional("dateCutoffDropdown", dateCutoffDropdown);
    fields.Optional("difficultyDropdown", difficultyDropdown);
    fields.Optional("advancedSearchBox", advancedSearchBox);
    fields.Optional("advancedSearchButton", advancedSearchButton);
    fields.Optional("featuredContentRect", featuredContentRect);
    fields.Optional("featuredRestrictedMessageRect", featuredRestrictedMessageRect);
    fields.Optional("featuredAccessRestrictedMessage", featuredAccessRestrictedMessage);
    fields.Optional("featuredNotConnectedMessage", featuredNotConnectedMessage);
    fields.Optional("featuredNotConnectedRetryButton", featuredNotConnectedRetryButton);
    fields.Optional("featuredAccessRestrictedAllUGCMessage", featuredAccessRestrictedAllUGCMessage);
    fields.Optional("userInfoPopupTemplate", userInfoPopupTemplate);
    fields.Optional("deleteDialogue", deleteDialogue);
    fields.Operation<&UndergroundComputer::OnMainFilterDropdownValueChange>("OnMainFilterDropdownValueChange");
    fields.Operation<&UndergroundComputer::OnLevelTypeDropdownValueChange>("OnLevelTypeDropdownValueChange");
    fields.Operation<&UndergroundComputer::OnDateCutoffDropdownValueChange>("OnDateCutoffDropdownValueChange");
    fields.Operation<&UndergroundComputer::OnDifficultyDropdownValueChange>("OnDifficultyDropdownValueChange");
    fields.Operation<&UndergroundComputer::OnAdminApprovalStatusDropdownValueChange>(
        "OnAdminApprovalStatusDropdownValueChange");
    fields.Operation<&UndergroundComputer::OnClickAdminHideAcknowledged>("OnClickAdminHideAcknowledged");
    fields.Operation<&UndergroundComputer::OnClickRetryConnectButton>("OnClickRetryConnectButton");
    fields.Operation<&UndergroundComputer::OnClickOpenAdminDialog>("OnClickOpenAdminDialog");
}

namespace {

using States = PickableBuildButton::BuildScreenStates;

// Without a back end the level is 0, so drop-down entries are judged as for a user of level 0.
int MainUserPermissionLevel() {
    const GameSparksManager* backEnd = GameSparksManager::Instance();
    return backEnd ? backEnd->MainUserPermissionLevel() : 0;
}

// Lets callers pass parts that the scene may have left out; a null reference is skipped.
void ShowObject(const Ref<Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Finds the data component on the drop-down's selected entry. The result is null if there is no
// drop-down, no selection or no such component, and callers then keep their present value or a
// default.
template <class T>
Ref<T> EntryComponent(const Ref<DropdownMenu>& dropdown) {
    if (!dropdown) return nullptr;
    const Ref<DropdownEntry> entry = dropdown->SelectedEntry();
    return entry ? entry->GetObject().Find<T>() : nullptr;
}

}  // namespace

bool UndergroundComputer::IsHostPeer() {
    const Ref<LobbyManager> lobby = LobbyManager::instance();
    return !lobby || lobby->IsHost();
}

bool UndergroundComputer::BackEndConnected() {
    const GameSparksManager* backEnd = GameSparksManager::Instance();
    return backEnd && backEnd->Connected();
}

bool UndergroundComputer::MainUserIsModerator() {
    const GameSparksManager* backEnd = GameSparksManager::Instance();
    return backEnd && backEnd->MainUserIsAdmin();
}

void UndergroundComputer::OnCreate() {
    Controller::AddGlobalReceiver(this);
    ChangeListener(true);
}

void UndergroundComputer::OnDestroy() {
    Controller::RemoveGlobalReceiver(this);
    ChangeListener(false);
    // Cleared only while it still points here. If another computer has registered itself since,
    // its pointer must survive the end of this one.
    if (PickableBuildButton::undergroundComputer == this) PickableBuildButton::undergroundComputer = nullptr;
}

// Adding and removing share one list of event types, so that OnDestroy takes back exactly what
// OnCreate registered.
void UndergroundComputer::ChangeListener(bool adding) {
    GameEventManager::ChangeListener<PickCursorClickedBackgroundEvent, UndergroundComputerOpenedEvent,
                                     PlayerInGameRuleEvent>(this, adding);
}

void UndergroundComputer::OnStart() {
    computerDisabled = !IsHostPeer();
}

// Brings the browser to an empty starting state without asking for any list; the first list waits
// for OnFirstOpened. Tabs, counters and slot pages are built from nothing, so no earlier contents
// mix in.
void UndergroundComputer::Initialize() {
    PickableBuildButton::undergroundComputer = this;
    SetUpAdminPanel();
    // Nobody's levels are listed yet, on the host or on a client, which never opens the list.
    SetTopPanelMode(FeaturedLevelTopPanelModes::QuickFilters);
    tabs.clear();
    if (tabContainer) {
        for (const Ref<Object>& child : tabContainer->Children())
            if (Ref<PickableBuildButton> tab = child->Find<PickableBuildButton>()) tabs.push_back(tab);
    }
    // Gives each state its own page number and file counter, both at zero. A file operation that
    // ends after this reset does no harm to the count, because RemoveWaitingForFileOperation stops
    // at zero.
    for (States state : EnumValues<States>()) {
        waitingForFileOperation[state] = 0;
        currentPageNumbers[state] = 0;
    }
    for (size_t i = 0; i < slotPortals.size(); ++i) {
        if (ICustomPortal* portal = Portal(static_cast<int>(i))) {
            // The portal's index is its position in slotPortals, the same number that Portal
            // takes.
            portal->SetPortalIndex(static_cast<int>(i));
            portal->ClearContents();
        }
    }
    for (const Ref<PickableBuildButton>& slot : ComputerSlots)
        if (slot) slot->ClearComputerSlotContents();
    BuildSlotPages();
    ResetCodeEntryStatus();
    if (spinnyLoadingThing) spinnyLoadingThing->SetEnabled(false);
    if (playerLevelsNameTag) playerLevelsNameTag->UpdateIcons();
    SetDifficultyLimitsFromSettings();
}

// Makes the admin panel only if a main controller is set, the user is a moderator, and both the
// template and its container exist. In any other case the admin button and controls are put out of
// use, and the null references tell later code that there is no panel.
void UndergroundComputer::SetUpAdminPanel() {
    const bool mainControllerSet = ControllerMonitor::Instance().IsMainControllerSet();
    if (mainControllerSet && MainUserIsModerator() && adminPanelTemplate && adminPanelContainer) {
        const Ref<Object> panel = adminPanelTemplate.Instantiate({.parent = adminPanelContainer.Get()});
        // The page is handed the new panel because its elements are made at run time and were not
        // there from the start.
        if (Ref<InventoryPage> page = FindInParents<InventoryPage>()) page->AddInstantiatedElements(*panel);
        // Inactive objects are searched too, so that a dialog that starts hidden is still found.
        adminPanelDialog = panel->FindInChildren<AdminPanelDialog>(Inactive::Include);
        if (adminPanelDialog) adminPanelDialog->ResetDialog();
        return;
    }
    if (adminPanelButton) {
        // The button is hidden and loses its listeners before its reference is dropped below;
        // afterwards this class could no longer reach it.
        adminPanelButton->GetObject().SetActive(false);
        adminPanelButton->RemoveAllClickListeners();
    }
    adminPanelButton = nullptr;
    adminPanelDialog = nullptr;
    ShowObject(adminFlaggedLevelControls, false);
}

// Turns the described list into a map by page and collects the slots of each container. If two
// definitions name the same page, the later one replaces the earlier. Pointers handed out by
// GetCurrentSlotPageDef and its relatives do not outlive the clear at the start.
void UndergroundComputer::BuildSlotPages() {
    perPageDisplaySlotDefs.clear();
    // Taken by value on purpose: the copy is filled with slots and moved into the map, while
    // displaySlotDefs stays as it was described.
    for (DisplaySlotPageDef definition : displaySlotDefs) {
        for (DisplaySlotDef* arrangement : {&definition.listViewSlotDef, &definition.gridViewSlotDef}) {
            if (!arrangement->slotContainer) continue;
            arrangement->slots = arrangement->slotContainer->Children();
        }
        perPageDisplaySlotDefs[definition.buildPage] = std::move(definition);
    }
}

// Splits completion rates from 0 to 1 into three adjoining bands. With a medium rate of 0.6 and a
// hard rate of 0.3, entry 1 gets 0.6 to 1, entry 2 gets 0.3 to 0.6 and entry 3 gets 0 to 0.3.
void UndergroundComputer::SetDifficultyLimitsFromSettings() {
    if (!difficultyDropdown) return;
    const GameSettings& settings = GameSettings::GetInstance();
    const std::array<std::pair<float, float>, 3> limits{{{settings.mediumCompletionRate, 1},
                                                         {settings.hardCompletionRate, settings.mediumCompletionRate},
                                                         {0, settings.hardCompletionRate}}};
    const std::vector<Ref<DropdownEntry>>& entries = difficultyDropdown->Entries();
    for (size_t i = 0; i < limits.size(); ++i) {
        // Entry 0 has no band and is left alone, hence the shift by one. A drop-down with fewer
        // entries simply gets fewer bands.
        if (i + 1 >= entries.size() || !entries[i + 1]) continue;
        if (Ref<FeaturedDifficultyDropdownData> data =
                entries[i + 1]->GetObject().Find<FeaturedDifficultyDropdownData>()) {
            data->lowerLimit = limits[i].first;
            data->upperLimit = limits[i].second;
        }
    }
}

// Null for an index outside slotPortals, so callers may pass a slot number unchecked but must test
// the result.
ICustomPortal* UndergroundComputer::Portal(int index) const {
    if (index < 0 || index >= static_cast<int>(slotPortals.size())) return nullptr;
    return slotPortals[index].AsImplemented<ICustomPortal>().Get();
}

void UndergroundComputer::handleEvent(const GameEvent& event) {
    if (event.Is<UndergroundComputerOpenedEvent>()) {
        // The flag is spent before OnFirstOpened runs. On a client that method returns at once,
        // yet later openings still go to OnReopened.
        if (std::exchange(neverOpened, false)) return OnFirstOpened();
        return OnReopened();
    }
    if (event.Is<PickCursorClickedBackgroundEvent>()) return OnClickedBackground();
    if (const auto* rule = event.As<PlayerInGameRuleEvent>()) {
        // Only leaving matters here; a player who enters the rule book changes nothing.
        if (!rule->Entered) OnPlayerLeftBook(rule->PlayerNumber);
    }
}

void UndergroundComputer::OnReopened() {
    for (const Ref<DropdownMenu>& dropdown : FilterDropdowns())
        if (dropdown) dropdown->OnRefreshVisibility();
}

std::array<Ref<DropdownMenu>, 4> UndergroundComputer::FilterDropdowns() const {
    return {mainFilterDropdown, dateCutoffDropdown, difficultyDropdown, levelTypeDropdown};
}

// Chooses the first list, then brings the remaining settings into line with it. Remembered
// breadcrumbs come first, then the local saves if online levels cannot be shown, and otherwise the
// featured list.
void UndergroundComputer::OnFirstOpened() {
    if (!IsHostPeer()) return;
    if (MainUserIsModerator() && quickInfoPane) quickInfoPane->RefreshAdminBatchList();
    HideEntriesAboveMainUsersPermission();
    ShowObject(adminFlaggedLevelControls, false);
    SetTopPanelMode(FeaturedLevelTopPanelModes::QuickFilters);
    // The first list must already hold the kind of level that its drop-down shows.
    if (Ref<FeaturedLevelTypeDropdownData> type = EntryComponent<FeaturedLevelTypeDropdownData>(levelTypeDropdown))
        currentLevelType = type->levelType;

    // Taking the breadcrumbs also empties them, so one memory is restored at most once.
    if (std::optional<Breadcrumbs> crumbs = std::exchange(lastComputerState, std::nullopt)) {
        RestoreBreadcrumbs(*crumbs);
    } else if (!BackEndConnected() || PlatformFeatureRestrictions::MustHideAllUGC() ||
               PlatformFeatureRestrictions::IsUGCRestricted()) {
        OpenSpecialFilterPage(FeaturedSpecialFilter::SpecialFilterType::Local);
    } else {
        OnSelectFeaturedLevelTab(true, true);
    }

    if (Ref<FeaturedLevelTypeDropdownData> type = EntryComponent<FeaturedLevelTypeDropdownData>(levelTypeDropdown))
        currentLevelType = type->levelType;
    // Read only now because breadcrumbs carry drop-down indexes, so the branch above may have
    // changed the selection. Without a date entry the cutoff is 0 days.
    const Ref<FeaturedDateCutoffDropdownData> date = EntryComponent<FeaturedDateCutoffDropdownData>(dateCutoffDropdown);
    cutoffDays = date ? date->days : 0;
    // The false arguments here and below decline a refresh: the first list has already been chosen
    // above, and these calls only bring the settings into step.
    UpdateLevelTypeFromDropdownValues(false);
    SetFeaturedViewMode(static_cast<int>(ViewModes::Grid), false);
    // Moderators start with unpublished levels allowed, other users without them.
    SetAllowUnpublishedToggle(MainUserIsModerator(), false);
    SetShowMods(showMods, false);
}

// Entries are only switched off here, never on again. Those without a FeaturedAdminFilter stay as
// they are.
void UndergroundComputer::HideEntriesAboveMainUsersPermission() {
    if (!mainFilterDropdown) return;
    const int level = MainUserPermissionLevel();
    for (const Ref<DropdownEntry>& entry : mainFilterDropdown->Entries()) {
        if (!entry) continue;
        const Ref<FeaturedAdminFilter> filter = entry->GetObject().Find<FeaturedAdminFilter>();
        if (filter && !filter->VisibleTo(level)) entry->GetObject().SetActive(false);
    }
}

// Both player modes use the same container. Leaving them also forgets the user last displayed, so
// that no old name is carried into another list.
void UndergroundComputer::SetTopPanelMode(FeaturedLevelTopPanelModes mode) {
    topPanelMode = mode;
    const bool playerLevels =
        mode == FeaturedLevelTopPanelModes::PlayerLevels || mode == FeaturedLevelTopPanelModes::MyLevels;
    ShowObject(playerLevelsContainer, playerLevels);
    if (!playerLevels) lastDisplayedUserInfo.reset();
}

// Null when the current state has no slot page of its own. The other slot getters pass that null
// on, so their callers have to expect it as well.
const UndergroundComputer::DisplaySlotPageDef* UndergroundComputer::GetCurrentSlotPageDef() const {
    const auto found = perPageDisplaySlotDefs.find(PickableBuildButton::buildMenuCurrentState);
    return found == perPageDisplaySlotDefs.end() ? nullptr : &found->second;
}

const UndergroundComputer::DisplaySlotDef* UndergroundComputer::GetCurrentSlotDef() const {
    const DisplaySlotPageDef* page = GetCurrentSlotPageDef();
    if (!page) return nullptr;
    return currentViewMode == ViewModes::List ? &page->listViewSlotDef : &page->gridViewSlotDef;
}

// Null means that the state has no page; an empty list means that it has one, but no container for
// this view.
const std::vector<Ref<Object>>* UndergroundComputer::GetCurrentEntrySlots() const {
    const DisplaySlotDef* arrangement = GetCurrentSlotDef();
    return arrangement ? &arrangement->slots : nullptr;
}

const Template<Object>* UndergroundComputer::GetCurrentEntryTemplate() const {
    const DisplaySlotDef* arrangement = GetCurrentSlotDef();
    return arrangement ? &arrangement->entryTemplate : nullptr;
}

void UndergroundComputer::AddLoadingOperation() {
    ++loadingOperations;
}

void UndergroundComputer::RemoveLoadingOperation() {
    // Stops at zero so that a surplus call cannot hide a later operation. At 0 the count stays 0,
    // and the next Add makes it 1; at -1 that Add would only reach 0 and nothing would seem to be
    // loading.
    loadingOperations = std::max(0, loadingOperations - 1);
}

// Looks at the counter once a frame and finishes at once if nothing is loading. An operation that
// starts before the next look keeps it waiting, so it waits for a quiet moment and not for
// particular operations.
Routine UndergroundComputer::WaitForLoadingOperations() {
    while (loadingOperations > 0) co_await NextFrame();
}

// Counted for each state, so that file work begun on one tab does not make another tab look busy.
void UndergroundComputer::AddWaitingForFileOperation(BuildScreenStates state) {
    ++waitingForFileOperation[state];
}

void UndergroundComputer::RemoveWaitingForFileOperation(BuildScreenStates state) {
    int& count = waitingForFileOperation[state];
    count = std::max(0, count - 1);
}

// Uses find because a const method cannot add entries; a state without a counter is not waiting.
bool UndergroundComputer::WaitingForFileOperationOnCurrentPage() const {
    const auto found = waitingForFileOperation.find(PickableBuildButton::buildMenuCurrentState);
    return found != waitingForFileOperation.end() && found->second > 0;
}

void UndergroundComputer::UpdateVisibility() {
    const bool host = IsHostPeer();
    const States state = PickableBuildButton::buildMenuCurrentState;
    // Goes through the pages of all states, not just the current one, so that the slots of the
    // state just left are hidden. On a client no page passes the test, and with the info pane open
    // none does either.
    for (const auto& [page, definition] : perPageDisplaySlotDefs) {
        const bool onPage = host && !featuredQuickInfoEnabled && page == state;
        ShowObject(definition.gridViewSlotDef.slotContainer, onPage && currentViewMode == ViewModes::Grid);
        ShowObject(definition.listViewSlotDef.slotContainer, onPage && currentViewMode == ViewModes::List);
    }

    const bool listPage = host && state == States::FeaturedLevelTab;
    ShowObject(mainRowContainer, listPage);
    ShowObject(mainFilterContainer, listPage);
    if (quickInfoPane) quickInfoPane->Show(listPage && featuredQuickInfoEnabled);

    const bool localList = currentFilter.filterType == SortingFilter::FilterTypes::Local;
    // Local saves stay visible while online content is hidden, except on the codes tab. The tests
    // below run from strongest to weakest: a user who is both offline and restricted is told about
    // the connection and gets the retry button.
    if (PlatformFeatureRestrictions::HideOnlineContent() && (state == States::LevelCodesTab || !localList)) {
        if (PlatformFeatureRestrictions::MustHideAllUGC())
            ShowRestriction(true, false, false);
        else if (!BackEndConnected())
            ShowRestriction(false, false, true);
        else if (PlatformFeatureRestrictions::IsUGCRestricted())
            ShowRestriction(false, true, false);
        else
            ShowRestriction(false, false, false);
    } else if (PlatformFeatureRestrictions::MustHideAllUGC()) {
        // A ban on all player-made levels covers the local list too, even when online content is
        // not otherwise hidden.
        ShowRestriction(true, false, false);
    } else {
        ShowObject(featuredRestrictedMessageRect, false);
        ShowObject(featuredContentRect, true);
    }

    if (prevButton) prevButton->Enable(ShouldShowPrev());
    if (nextButton) nextButton->Enable(ShouldShowNext());
    UpdatePageIndicator();
}

// Swaps the content for the message area, with each flag deciding one message. With all three
// false the content is hidden and no reason is given. UpdateVisibility makes the opposite swap
// once nothing is restricted.
void UndergroundComputer::ShowRestriction(bool allLevels, bool access, bool notConnected) {
    ShowObject(featuredContentRect, false);
    ShowObject(featuredRestrictedMessageRect, true);
    ShowObject(featuredAccessRestrictedAllUGCMessage, allLevels);
    ShowObject(featuredAccessRestrictedMessage, access);
    ShowObject(featuredNotConnectedMessage, notConnected);
    if (featuredNotConnectedRetryButton) {
        featuredNotConnectedRetryButton->GetObject().SetActive(notConnected);
        if (notConnected) featuredNotConnectedRetryButton->Enable(true);
    }
}

void UndergroundComputer::OnUpdate() {
    // The spinner follows the counter each frame, so code that adds or removes an operation need
    // not touch it.
    if (spinnyLoadingThing) spinnyLoadingThing->SetEnabled(loadingOperations > 0);
    if (MainUserIsModerator() && adminHideAcknowledgedCheckmark)
        adminHideAcknowledgedCheckmark->SetEnabled(adminHideAcknowledgedReports);
    if (myLevelsQuickFilter) {
        const GameSparksManager* backEnd = GameSparksManager::Instance();
        // Copied each frame because the user may sign in after the filter was set up. Without a
        // back end the id is empty.
        myLevelsQuickFilter->sortingFilter.restrictToUserId = backEnd ? backEnd->MainUserGSID() : std::string();
    }
    // The search box can gain focus without the controller code knowing of an active input field.
    // It is then activated here, with a null cursor because no cursor click led to it.
    if (advancedSearchBox && advancedSearchBox->inputField && advancedSearchBox->inputField->IsFocused() &&
        !Controller::InputFieldIsActive())
        ActivateAdvancedSearchField(nullptr);
    if (quickInfoPane && quickInfoPane->scrollArrowController)
        quickInfoPane->scrollArrowController->SetAutoScroll(SecondStickScroll());
    // Compares with the stored value, which HideOnlineContentChanged updates at once, so the
    // handler runs once for each change and not on every frame.
    if (PlatformFeatureRestrictions::HideOnlineContent() != hiding_online_content)
        HideOnlineContentChanged(PlatformFeatureRestrictions::HideOnlineContent());
    if (Keyboard::WentDown(KeyCode::F5)) TryRefreshCurrentScreen();
}

// When content becomes hidden, levels that came by code are taken out of the portals. They are not
// put back when it becomes visible again; only the view is refreshed.
void UndergroundComputer::HideOnlineContentChanged(bool hidden) {
    hiding_online_content = hidden;
    if (hidden) {
        for (size_t i = 0; i < slotPortals.size(); ++i) {
            ICustomPortal* portal = Portal(static_cast<int>(i));
            if (!portal || !portal->IsPopulated()) continue;
            const std::optional<SnapshotInfo>& held = portal->HeldSnapshot();
            // An empty code marks a level from a local save, which may stay in its portal.
            if (!held || held->code.empty()) continue;
            portal->ClearContents();
            // Slots and portals share their numbering, but the slot list may be shorter, hence the
            // bounds test.
            if (i < ComputerSlots.size() && ComputerSlots[i]) ComputerSlots[i]->ClearComputerSlotContents();
        }
    }
    UpdateVisibility();
    TryRefreshCurrentScreen();
}

// Reloads the list from the entry it now starts at, so the player stays on the same page. A
// request made while a query or a loading operation is running is dropped, not kept for later.
void UndergroundComputer::TryRefreshCurrentScreen() {
    if (currentQuery || CurrentlyLoading()) return;
    const Ref<InventoryBook> book = FindInParents<InventoryBook>();
    // The book must be open at its second screen page, and that page must hold a computer.
    // Otherwise pressing F5 elsewhere would load a list that nobody sees.
    if (!book || !book->CurrentScreenpage || book->CurrentScreenpage != book->SecondScreenPage) return;
    if (!book->CurrentScreenpage->GetObject().FindInChildren<UndergroundComputer>(Inactive::Include)) return;
    UpdateFeaturedLevelView(firstFeaturedEntryIndex);
}

void UndergroundComputer::OnClickRetryConnectButton() {
    GameSparksManager* backEnd = GameSparksManager::Instance();
    // Further clicks do nothing while an attempt to connect is under way.
    if (backEnd && !backEnd->IsConnecting()) backEnd->ConnectNow();
}

}  // namespace brambleton
