#pragma once

#include <string_view>
#include <vector>

#include "engine/render/images/image.h"
#include "engine/system/text/enum_names.h"
#include "game/menus/buttons/pickable_button.h"

namespace brambleton {

class Label;
class TextField;
class UiImage;
class UndergroundComputer;

/// Every button of the treehouse computer: tabs, list entries, the level slots and the buttons of its panes and
/// dialogs. What it does on a press and when it shows come from its job and from the computer's state.
class PickableBuildButton : public PickableButton {
public:
    /// The computer's states. Only the code page, the list page and the dialogs are ever current; the other values
    /// name tab buttons, and `AlwaysOn` the page of buttons that every state shows.
    enum class BuildScreenStates {
        LevelCodesTab = 0,
        LocalSavesTab = 1,
        FeaturedLevelTab = 2,
        AlwaysOn = 3,
        RecentTab = 4,
        FavoritesTab = 5,
        ShareDialog = 6,
        ReportDialog = 7,
        ViewReportsDialog = 8,
        AdminPanelDialog = 9,
        DeleteDialog = 10,
    };

    /// The numbers are stored in the computer's page, so they stay as they are.
    enum class BuildButtonJobs {
        LevelSlot = 0,
        LevelCodes = 10,
        LocalSaves = 11,
        FeaturedLevels = 12,
        RecentTab = 13,
        FavoritesTab = 14,
        CodeInputField = 20,
        DownloadedLevel = 21,
        LevelCodeElement = 22,
        LoadLevelApply = 23,
        RecentCode = 24,
        CodeStatusText = 25,
        CodeStatusCheckmark = 26,
        ClearCode = 27,
        PasteCode = 28,
        ArchivedCodeSaveLocally = 29,
        RecentElement = 30,
        DeleteRecentElement = 31,
        SaveCopy = 32,
        CopyCodeToClipboard = 33,
        LocalSaveElement = 40,
        LoadSelectedLevel = 43,
        LevelSave = 44,
        Delete = 45,
        DeleteYes = 46,
        DeleteSlash = 47,
        DeleteNo = 48,
        GetCode = 49,
        Rename = 50,
        ContextualButtonBackground = 51,
        ToggleFavorite = 52,
        Descramble = 53,
        PublishToggle = 54,
        PublishLevelType = 55,
        FeaturedLevelSave = 60,
        FeaturedLevelElement = 61,
        FeaturedModeToggle = 62,
        FeaturedSearchField = 63,
        FeaturedSearchErase = 64,
        FeaturedQuickFilterButton = 66,
        FeaturedOpenInfoPage = 67,
        FeaturedQuickInfoUsername = 68,
        FeaturedPlayerLevelsBack = 69,
        FavoriteEntry = 70,
        RemoveFavorite = 71,
        FeaturedViewToggle = 80,
        FeaturedShareButton = 81,
        FeaturedUpvoteButton = 82,
        FeaturedDownvoteButton = 83,
        FeaturedAllowUnpublishedToggle = 84,
        FeaturedReportButton = 85,
        FeaturedViewReportsDialogButton = 86,
        FeaturedAdminRenameField = 87,
        FeaturedAdminRenameButton = 88,
        FeaturedAdminDeleteForever = 89,
        FeaturedAdminDeleteYes = 90,
        FeaturedAdminDeleteNo = 91,
        FeaturedPlayNow = 92,
        FeaturedPlayNowSuggested = 93,
        FeaturedNextMode = 94,
        FeaturedPrevMode = 95,
        FeaturedQuickPlayModeIndicator = 96,
        FeaturedAdminAddToBatch = 97,
        FeaturedAcknowledgeReportsButton = 98,
        FeaturedIgnoreReportsButton = 99,
        Close = 101,
        Next = 102,
        Prev = 103,
        PageIndicator = 104,
        EmptyPage = 105,
        TerminalLocked = 106,
        Share = 107,
        ShareTwitter = 108,
        ShareReddit = 109,
        CloseShareDialog = 110,
        ShareDialogElement = 111,
        ShareDialogGetCode = 112,
        ShareDialogPublish = 113,
        ShareDialogUnpublish = 114,
        CloseReportDialog = 120,
        ReportDialogElement = 121,
        ReportDialogReason = 122,
        ReportDialogSubmit = 123,
        ReportDialogCustomReason = 124,
        ReportDialogDelete = 125,
        CloseViewReportsDialog = 130,
        ViewReportsDialogElement = 131,
        CloseDeleteDialog = 132,
        DeleteLevelButton = 133,
        DeleteLevelConfirmButton = 134,
        AdminPanelElement = 140,
        CloseAdminPanel = 141,
        LoadSlot = 200,
        FeaturedShowMods = 10100,
        ArchivedCodeNotification = 100030,
    };

    /// A slot's value is the index of its portal.
    enum class LevelSlotEnum { A = 0, B = 1, C = 2, D = 3, E = 4, F = 5, G = 6 };

    /// The job of a name, also of the two whose numbers lie beyond the range that names are probed in.
    static BuildButtonJobs ParseJob(std::string_view name);

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;
    void OnAccept(PickCursor& cursor) override;
    void Enable(bool onOff) override;
    void SetAlpha(float newAlpha) override;

    void Select(bool allowDeselect);
    static void DeselectLastSelected();
    static bool SelectedEntryHasCode();
    /// Loads the selection, or the entered code, into a slot. Returns whether a load was started or accepted.
    static bool LoadIntoSlot(LevelSlotEnum levelSlot);

    void Show(bool show, bool updateColliders);
    static void SetTextAlpha(Label* textItem, float newAlpha);

    void SetComputerSlotAppearance(const std::string& levelName, const Image& levelImageSprite);
    void ClearComputerSlotContents();

    bool SlotEntryIsSelectedInOtherPane() const;

    /// Its place among the children of its parent.
    int SiblingIndex() const;

    static inline Ref<UndergroundComputer> undergroundComputer;
    static inline BuildScreenStates buildMenuCurrentState = BuildScreenStates::LevelCodesTab;
    static inline Ref<PickableBuildButton> SelectedEntry;

    BuildButtonJobs job = BuildButtonJobs::LevelSlot;
    BuildScreenStates buildPage = BuildScreenStates::AlwaysOn;
    LevelSlotEnum ControlsLevelSlot = LevelSlotEnum::A;
    std::vector<Ref<Label>> highlightedTexts;
    std::vector<Ref<UiImage>> highlightedImages;
    std::vector<Ref<UiImage>> additionalImages;
    /// Marks that others light or dim, which come and go with the button.
    std::vector<Ref<Object>> additionalObjects;
    Ref<UiImage> LevelImage;
    Ref<Label> SlotText;
    Ref<TextField> inputField;
    bool SlotHasLevel = false;
    bool Selected = false;
    bool needsnetworkIdentity = false;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Refresh() override;
    void ChangeListener(bool adding);

private:
    void RunJob(PickCursor& cursor);
    /// The job's own rule for being shown; true for a job that has none.
    bool JobWantsToShow() const;
    bool Highlighted() const;
    void AcceptLevelSlot();
    /// Whether a slot may take picks: its portal holds a level, or a loadable selection waits for a slot.
    bool LevelSlotTakesPicks() const;
    bool PassesPageRules() const;
    void ApplyVisibility(bool visible, bool updateColliders);
};

template <>
inline constexpr std::pair<int, int> EnumRange<PickableBuildButton::BuildButtonJobs>{0, 200};

}  // namespace brambleton
