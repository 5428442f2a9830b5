#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/template.h"
#include "engine/render/images/image.h"
#include "engine/scene/objects/component.h"
#include "engine/scene/routines/routine.h"
#include "game/core/events/game_event.h"
#include "game/core/levels/level_name.h"
#include "game/core/state/game_mode.h"
#include "game/core/types/author_info.h"
#include "game/input/input_receiver.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/featured_quick_filter.h"
#include "game/levelshare/players/user_info_popup.h"
#include "game/online/backend/records/featured_level_data.h"

namespace brambleton {

class AdminPanelDialog;
class Controller;
class CustomLevelPortal;
class DeleteDialog;
class DropdownMenu;
class FeaturedQuickInfoPane;
class GameSparksQuery;
class GenericButton;
class GSData;
class ICustomPortal;
class InputEvent;
class Label;
class PickCursor;
class PlaceableMetadataList;
class ReportDialog;
class SaveFileData;
class ShareDialog;
class SnapshotEntry;
class Sprite;
class UGCNameTag;
class UiImage;
class ViewReportsDialog;

/// The treehouse's computer, on the second screen page of the rule book: the host browses levels that players made,
/// on the back end and on this device, and loads them into the custom doors. On a client it only says that it is
/// locked. Its body is split by topic over the underground_computer_*.cpp files.
class UndergroundComputer : public Component, public IGameEventListener, public InputReceiver {
public:
    using BuildScreenStates = PickableBuildButton::BuildScreenStates;
    using BuildButtonJobs = PickableBuildButton::BuildButtonJobs;
    using LevelSlotEnum = PickableBuildButton::LevelSlotEnum;
    using FeaturedLevelData = brambleton::FeaturedLevelData;
    using SortingFilter = brambleton::SortingFilter;
    using LevelTypes = brambleton::LevelTypes;
    using OnFinish = std::function<void(bool success)>;

    // ----- The shell: states, tabs, dialogs, input and navigation -----

    enum class ViewModes { Grid = 0, List = 1 };
    enum class FeaturedLevelTopPanelModes { QuickFilters = 0, AdvancedSearch = 1, PlayerLevels = 2, MyLevels = 3 };

    /// One arrangement of entry slots.
    struct DisplaySlotDef {
        void Describe(Fields& fields);

        Template<Object> entryTemplate;  ///< Made in a slot that has no entry yet.
        Ref<Object> slotContainer;
        std::vector<Ref<Object>> slots;  ///< The container's children, in order.
    };

    /// The slots of one state, in both views.
    struct DisplaySlotPageDef {
        void Describe(Fields& fields);

        BuildScreenStates buildPage = BuildScreenStates::FeaturedLevelTab;
        DisplaySlotDef listViewSlotDef;
        DisplaySlotDef gridViewSlotDef;
    };

    /// The sign picture of a built-in level.
    struct LevelSignSprite {
        void Describe(Fields& fields);

        LevelName level{};
        Image sprite;
    };

    /// Where the browser was, so that it opens there again when the players come back from a level.
    struct Breadcrumbs {
        BuildScreenStates selectedTab = BuildScreenStates::LevelCodesTab;
        int mainDropdownIndex = -1;
        int dateCutoffDropdownIndex = -1;
        int difficultyDropdownIndex = -1;
        int levelTypeDropdownIndex = -1;
        int pageNumber = 0;
        bool showingInfoPane = false;
        std::string levelCode;  ///< Sanitised.
        std::string localFilename;
        int leaderboardNumPlayers = -1;
        std::optional<UserInfoPopup::UserInfo> playerInfo;
        int showMods = 0;
    };

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;
    void ReceiveEvent(InputEvent& event) override;

    /// Once, right after the rule book is made and before anyone opens the computer.
    void Initialize();
    void ChangeListener(bool adding);
    void UpdateVisibility();
    void SetTopPanelMode(FeaturedLevelTopPanelModes mode);
    const DisplaySlotPageDef* GetCurrentSlotPageDef() const;
    const std::vector<Ref<Object>>* GetCurrentEntrySlots() const;
    const Template<Object>* GetCurrentEntryTemplate() const;

    void AddLoadingOperation();
    void RemoveLoadingOperation();
    bool CurrentlyLoading() const { return loadingOperations > 0; }
    Routine WaitForLoadingOperations();
    void AddWaitingForFileOperation(BuildScreenStates state);
    void RemoveWaitingForFileOperation(BuildScreenStates state);
    bool WaitingForFileOperationOnCurrentPage() const;

    void OpenShareDialog(PickableBuildButton* button);
    void OpenReportDialog(PickableBuildButton* button);
    void OpenViewReportsDialog(PickableBuildButton* button);
    void OpenDeleteDialog(PickableBuildButton* button);
    void OnClickOpenAdminDialog();
    void CloseShareDialog();
    void CloseReportDialog();
    void CloseViewReportsDialog();
    void CloseDeleteDialog();
    void CloseAdminDialog();
    void OnClickDeleteConfirm();

    bool IsInSubmenu() const;
    void BackOutOfSubmenu(bool autoClosing);
    void PopupNameOptions(const std::vector<UserInfoPopup::UserInfo>& users);

    bool IsTabHighlighted(BuildButtonJobs job) const;
    void MaskAllButTabs();
    void TryRefreshCurrentScreen();
    void OnClickRetryConnectButton();
    void MemorizeBreadcrumbs();

    /// Only the host works the computer. A game without a session plays as its host.
    static bool IsHostPeer();
    static bool BackEndConnected();
    static bool MainUserIsModerator();

    static std::string TimeToString(int64_t totalSeconds);
    static std::string PluralFromCount(int64_t count, const std::string& singular, const std::string& plural);

    static inline ViewModes currentViewMode = ViewModes::Grid;
    static inline std::optional<Breadcrumbs> lastComputerState;
    static inline int64_t lastRefreshTimestamp = 0;  ///< Milliseconds, as the back end gave it.
    static inline GameMode quickPlayMode = GameMode::FREEPLAY;

    std::vector<LevelSignSprite> levelSignSprites;
    std::vector<DisplaySlotPageDef> displaySlotDefs;
    std::map<BuildScreenStates, DisplaySlotPageDef> perPageDisplaySlotDefs;
    std::vector<std::optional<FeaturedLevelData>> featuredLevelEntries;  ///< One per slot; empty for an empty slot.
    int totalFeaturedEntries = 0;
    int firstFeaturedEntryIndex = 0;
    int autoSelectIndexOnRefresh = -1;
    std::string autoSelectCodeOnRefresh;
    std::string autoSelectLevelNameOnRefresh;
    std::optional<UserInfoPopup::UserInfo> lastDisplayedUserInfo;
    std::vector<std::string> localSaveFilenames;
    std::map<BuildScreenStates, int> currentPageNumbers;
    std::map<BuildScreenStates, int> waitingForFileOperation;
    bool refreshingLocalSavesList = false;
    Ref<PickableBuildButton> codeEntryField;
    Ref<PickableBuildButton> codeStatusText;
    Ref<PickableBuildButton> codeStatusCheckmark;
    bool currentCodeValidated = false;
    bool currentCodeArchived = false;
    std::string currentCodeAssociatedXml;
    std::string currentCodeAssociatedName;
    std::optional<AuthorInfo> currentCodeAuthorInfo;
    LevelTypes currentCodeLevelType = LevelTypes::Any;
    std::shared_ptr<GameSparksQuery> currentQuery;
    Ref<PickableBuildButton> nextButton;
    Ref<PickableBuildButton> prevButton;
    Ref<Label> pageIndicator;
    std::vector<Ref<CustomLevelPortal>> slotPortals;
    std::vector<Ref<PickableBuildButton>> ComputerSlots;
    Ref<Object> tabContainer;
    std::vector<Ref<PickableBuildButton>> tabs;
    Ref<UiImage> spinnyLoadingThing;
    int loadingOperations = 0;
    bool computerDisabled = false;
    Ref<PlaceableMetadataList> metadataList;
    FeaturedLevelTopPanelModes topPanelMode = FeaturedLevelTopPanelModes::QuickFilters;
    Ref<Object> mainRowContainer;
    Ref<Object> mainFilterContainer;
    Ref<Object> playerLevelsContainer;
    Ref<FeaturedQuickInfoPane> quickInfoPane;
    bool featuredQuickInfoEnabled = false;
    LevelTypes currentLevelType = LevelTypes::Challenge;
    Ref<FeaturedQuickFilter> myLevelsQuickFilter;
    SortingFilter currentFilter;
    std::optional<SortingFilter> previousFilter;
    int previousPage = -1;
    FeaturedLevelTopPanelModes previousPanelMode = FeaturedLevelTopPanelModes::QuickFilters;
    Ref<UGCNameTag> playerLevelsNameTag;
    BuildScreenStates previousTab = BuildScreenStates::LevelCodesTab;
    Ref<ShareDialog> shareDialog;
    Ref<ReportDialog> reportDialog;
    Ref<ViewReportsDialog> viewReportsDialog;
    Ref<AdminPanelDialog> adminPanelDialog;
    Ref<GenericButton> adminPanelButton;
    Ref<Object> adminPanelContainer;
    Template<Object> adminPanelTemplate;
    Ref<Object> adminFlaggedLevelControls;
    Ref<DropdownMenu> adminApprovalStatusDropdown;
    Ref<UiImage> adminHideAcknowledgedCheckmark;
    bool adminHideAcknowledgedReports = false;
    int cutoffDays = 0;
    float lowerDifficultyBound = 0;
    float upperDifficultyBound = 1;
    bool allowUnpublished = false;
    int showMods = 0;
    Ref<UiImage> allowUnpublishedAdminText;
    Ref<UiImage> showPublishedYesImage;
    Ref<Label> showModsTipText;
    Ref<UiImage> showModsOverlayYesImage;
    Ref<UiImage> showModsOverlayNoImage;
    Ref<DropdownMenu> mainFilterDropdown;
    Ref<DropdownMenu> levelTypeDropdown;
    Ref<DropdownMenu> dateCutoffDropdown;
    Ref<DropdownMenu> difficultyDropdown;
    Ref<PickableBuildButton> advancedSearchBox;
    Ref<PickableBuildButton> advancedSearchButton;
    std::string lastFilteredSearchQuery;
    std::string lastFilteredSearchQueryResult;
    bool neverOpened = true;
    std::map<Ref<Controller>, std::array<float, 2>> rightStickValues;  ///< Secondary stick up, down.
    Ref<Object> featuredContentRect;
    Ref<Object> featuredRestrictedMessageRect;
    Ref<Object> featuredAccessRestrictedMessage;
    Ref<Object> featuredNotConnectedMessage;
    Ref<PickableButton> featuredNotConnectedRetryButton;
    Ref<Object> featuredAccessRestrictedAllUGCMessage;
    bool hiding_online_content = false;
    Template<UserInfoPopup> userInfoPopupTemplate;
    Ref<UserInfoPopup> userInfoPopup;
    Ref<DeleteDialog> deleteDialogue;

    // ----- Server lists, filters, pages and votes -----

    void OnSelectFeaturedLevelTab(bool refreshCurrentPage, bool resetFilters);
    void OpenSpecialFilterPage(FeaturedSpecialFilter::SpecialFilterType filterType);
    void RefreshMainFilter(int gotoPage = -1);
    void OnMainFilterDropdownValueChange();
    void SetFeaturedLevelMode(int levelType, bool refreshSearch);
    void SetFeaturedViewMode(int viewMode, bool refreshSearch);
    void SetAllowUnpublishedToggle(bool value, bool refreshSearch);
    void OnClickAllowUnpublishedToggle();
    void SetShowMods(int val, bool refreshSearch);
    void OnClickShowModsToggle();
    void UpdateLevelTypeFromDropdownValues(bool refreshPage);
    void UpdateDateCutoffFromDropdownValues();
    void UpdateDifficultyFromDropdownValues();
    void OnLevelTypeDropdownValueChange();
    void OnDateCutoffDropdownValueChange();
    void OnDifficultyDropdownValueChange();
    void OnAdminApprovalStatusDropdownValueChange();
    void OnClickAdminHideAcknowledged(PickCursor* pickCursor);
    void OnClickQuickFilter(const SortingFilter& filter, int forcePage);
    void UpdateFeaturedLevelView(int startIndex);
    void ActivateAdvancedSearchField(PickCursor* pickcursor);
    void OnAdvancedSearchFieldSubmitted(const std::string& str);
    void DoAdvancedSearch(const std::string& str);
    void OnClickAdvancedSearchErase();
    static std::string SanitizeSearchQuery(const std::string& str);
    void ShowLevelsByPlayer(const std::string& playerName, const std::string& platformId, const SortingFilter& filter,
                            SocialPlatform platform, bool isAnonymous, bool isMe, int startPage);
    void ShowMyLevels(const SortingFilter& sortingFilter);
    void CloseLevelsByPlayer();
    int CurrentPage() const;
    void SetCurrentPage(int page);
    int NumPages() const;
    bool ShowingEmptyPage() const;
    bool ShouldShowPrev() const;
    bool ShouldShowNext() const;
    bool ShouldShowPageNumber() const;
    void ClampCurrentPageNumber();
    void OnClickPrev();
    void OnClickNext();
    void UpdatePageIndicator();
    void ClearFeaturedLevelPage();
    void RefreshCurrentPage();
    Routine AutoSelectInOneFrame(int idx);
    Routine AutoSelectInOneFrame(std::string code, std::string levelName);
    void OnClickUpvote();
    void OnClickDownvote();
    void CastVote(int vote);

private:
    /// The number of entry slots of the page shown.
    int PageSize() const;
    /// The number of levels in the whole list shown.
    int ListLength() const;
    void ApplyFilter(SortingFilter filter, int page);
    void OnLevelListAnswer(GameSparksQuery& query);
    bool PagingHidden(bool forTheNumber) const;
    /// The selected entry's slot on the page, or -1.
    int SelectedPageIndex() const;
    void SelectSlot(int index);
    /// Marks the entries of local saves whose files are gone, after looking on the file worker.
    void CheckLocalSaveFiles(std::vector<std::pair<Ref<SnapshotEntry>, std::string>> entries);

public:
    // ----- Portals and play now -----

    static int GetPortalIdxFromSlot(LevelSlotEnum slotEnum) { return static_cast<int>(slotEnum); }
    Ref<CustomLevelPortal> GetPortalForSlot(LevelSlotEnum slotEnum) const;
    bool IsPortalPopulated(LevelSlotEnum slotEnum) const;
    bool IsAnyPortalPopulated() const;
    bool CodeAlreadyLoaded(const std::string& code) const;
    bool CodeAlreadyLoadedInSlot(const std::string& code, LevelSlotEnum slotEnum) const;
    bool CodeEntryAlreadyLoaded() const;
    bool CodeEntryMatchesLoadedCodeInSlot(LevelSlotEnum slotEnum) const;
    bool SnapshotAlreadyLoaded(const PickableBuildButton& entry) const;
    bool SnapshotAlreadyLoadedInSlot(const PickableBuildButton& entry, LevelSlotEnum slotEnum) const;
    std::vector<LevelSlotEnum> GetSlotsContainingSnapshot(const std::string& code, const std::string& levelName) const;
    Ref<SnapshotEntry> FindSnapshotInDisplayList(const std::string& code, const std::string& snapshotName) const;
    std::optional<Image> GetSpriteForLevel(LevelName levelEnum) const;
    Ref<PickCursor> GetPickCursorForController(const Controller& sender) const;
    void LoadCurrentCodeIntoSlot(LevelSlotEnum slot, bool selectEntry, OnFinish onFinish = nullptr);
    void LoadCurrentLocalSaveIntoSlot(PickableBuildButton& button, LevelSlotEnum slot, bool selectEntry,
                                      OnFinish onFinish = nullptr);
    void LoadCurrentRecentCodeIntoSlot(PickableBuildButton& button, LevelSlotEnum slot, bool selectEntry,
                                       OnFinish onFinish = nullptr);
    void LoadCurrentFavoriteIntoPortalSlot(PickableBuildButton& button, LevelSlotEnum slot, bool selectEntry,
                                           OnFinish onFinish = nullptr);
    void OnClickClearCode(LevelSlotEnum slotEnum);
    void ClearAllSlots();
    void updateLevelPortalInfo(const std::string& originalName, const std::string& newName, SaveFileData& saveFileData);
    void OnSelectEntry(PickableBuildButton* button);
    void OnSelectLevelSlot(PickableBuildButton& button);
    void ShowQuickLevelInfo(SnapshotEntry* snapshotEntry);
    void OnClickPlayNow(PickCursor* pickCursor, bool suggested);
    void CloseComputerAndWarpToPortal(PickCursor* pickCursor, int portalIdx);
    static void SuggestQuickPlayMode(GameMode mode);
    static void NextQuickPlayMode();
    static void PrevQuickPlayMode();

    /// A level on its way into a door: what the door shows, and what the host keeps of it.
    struct PortalFill {
        std::string xml;
        std::string name;
        std::string shownCode;   ///< As the door shows it: empty for a local save.
        std::string recordCode;  ///< As the door's record keeps it.
        LevelTypes levelType = LevelTypes::Any;
        std::optional<AuthorInfo> author;
        std::shared_ptr<GSData> authorRecord;  ///< The back end's, when it sent one.
    };
    /// Shows the level on the door and its button and, with authority, keeps it in the door's record and the saved
    /// doors. False, with the reason logged, for a level that does not parse or names no scene.
    bool FillPortal(int portalIdx, const PortalFill& fill);
    /// Puts a fetched or saved level into the slot's door; whether the door was filled.
    bool LoadSnapshotIntoPortalSlot(LevelSlotEnum slot, const std::string& xml, const std::string& code,
                                    const std::string& name, int portalIdx, LevelTypes levelType,
                                    std::shared_ptr<GSData> authorInfo, bool selectEntry);

    // ----- Codes, recent codes and favourites -----

    void ActivateCodeEntryField(PickCursor* pickCusor);
    void OnCodeEntryFieldChanged(const std::string& str);
    void ResetCodeEntryStatus();
    void OnCodeEntryFieldSubmitted(const std::string& str);
    std::function<void(GameSparksQuery&)> GetCodeQueryReturnFunc(std::shared_ptr<GameSparksQuery> query,
                                                                 std::string codeInput);
    void OnCodeQueryReturn(GameSparksQuery& query, const std::string& codeInput);
    Routine OpenLevelInfoForRecentCode(std::string codeInput);
    void PasteCodeFromClipboard();
    void OnSelectLevelCodesTab();
    void OnClickSaveArchivedLevel();
    void PopulateFeaturedLevelEntriesFromRecent(int startIdx, std::function<void()> onFinish);
    void PopulateFeaturedLevelEntriesFromFavourites(int startIndex, std::function<void()> onFinish);
    void DeleteRecentCode(PickableBuildButton* button);
    void ToggleFavorite(PickableBuildButton* button);
    void RemoveFavorite(PickableBuildButton* button);
    void SetFavoriteButtonState(bool isFavorite);
    void RefreshSearch(bool keepPage);

    Ref<Object> codeArchivedText;
    Ref<PickableBuildButton> codeSaveLocalCopy;

    // ----- Local saves -----

    void RefreshLocalSavesList(bool keepPage, std::function<void()> onFinish);
    void PopulateFeaturedLevelEntriesFromLocalSaves(int startIndex);
    void SetLocalLevelEntry(int entryIdx, const std::string& filenameWithoutExt);
    int GetPageNumberForFileEntry(const std::string& filenameWithoutExtension) const;
    static void ClearMissingLocalSnapshotCodeEntries(SaveFileData& saveFileData);
    void RenamedLocalLevel(PickableBuildButton& button, PickCursor* pickCursor);
    std::function<void(const std::string&)> GetOnRenameCallback(PickableBuildButton& button);
    static bool IsFilenameValid(const std::string& fileName);
    static void RenameSnapshotThumbnail(const std::string& originalName, const std::string& newName);
    void OnClickConfirmDeleteLocalFile();
    void SaveLocalCopy(const std::string& name, const std::string& snapshotCode, const std::string& xmlBytes,
                       LevelTypes levelType);
    void CreateLocalSaveFromRecentEntry(PickableBuildButton* button);
    void DescrambleFile(PickableBuildButton* button);

    // ----- Entry widgets -----

    /// Reads the entry's record again from the back end and shows it; `OnRefresh` hears whether that worked. Nothing
    /// happens, and nobody hears, for an entry without a code.
    void RefreshSnapshotMetadata(SnapshotEntry* snapshotEntry, std::function<void(bool)> OnRefresh);
    /// Whether the entries of the list shown mark the levels that are published.
    bool ShouldShowPublishedMark() const;

    // ----- Sharing -----

    void CopyCodeToClipboard(PickableBuildButton* button);
    /// Uploads the local save of the button's entry for a code. `onFinish` hears once the upload has been tried; not
    /// when it could not start for want of a connection, a sign-in, or an entry without a code.
    void GetCodeForLocalSave(PickableBuildButton* button, OnFinish onFinish);
    /// Name, code and picture link, which may be empty.
    static void ShareSnapshotCodeOnTwitter(const std::string& snapshotName, const std::string& code,
                                           const std::string& imageURL);
    /// Copies the post to the clipboard and then opens the thread where players share their levels.
    static void ShareSnapshotCodeOnReddit(const std::string& snapshotName, const std::string& code,
                                          const std::string& imageURL);
    /// Opens the picture's page; an empty link, from a failed upload, opens nothing.
    static void ShareSnapshotCodeOnImgur(const std::string& imageURL);
    static std::string TwitterShareText(const std::string& snapshotName, const std::string& code,
                                        const std::string& imageURL);
    static std::string RedditShareText(const std::string& snapshotName, const std::string& code,
                                       const std::string& imageURL);

private:
    // The shell's own steps.
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnFirstOpened();
    void OnReopened();
    void RestoreBreadcrumbs(const Breadcrumbs& crumbs);
    void OnPlayerLeftBook(int playerNumber);
    void OnClickedBackground();
    void ShowRestriction(bool allLevels, bool access, bool notConnected);
    void PageWithKeys(const InputEvent& event);
    bool ScrollWithWheel(PickCursor& cursor, bool forward);
    void HideOnlineContentChanged(bool hidden);
    void SetUpAdminPanel();
    void BuildSlotPages();
    void SetDifficultyLimitsFromSettings();
    void HideEntriesAboveMainUsersPermission();
    std::array<Ref<DropdownMenu>, 4> FilterDropdowns() const;
    const DisplaySlotDef* GetCurrentSlotDef() const;
    /// How fast the players' second sticks scroll the side pane.
    float SecondStickScroll() const;
    ICustomPortal* Portal(int index) const;
    bool EnterDialog(PickableBuildButton* button, BuildScreenStates dialogState);

    /// The code and the name of the level that the deletion dialog was opened for.
    std::optional<std::pair<std::string, std::string>> levelBeingDeleted;
    void LeaveDialog();
};

}  // namespace brambleton
