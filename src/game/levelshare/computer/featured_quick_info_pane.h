#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/render/images/image.h"
#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"
#include "game/levelshare/players/user_info_popup.h"
#include "game/online/backend/answers/gs_data.h"

namespace brambleton {

class DropdownMenu;
class GameSparksQuery;
class GenericButton;
class HighscoreDisplayEntry;
class Label;
class PickCursor;
class PickableBuildButton;
class PickableButton;
class ScrollArrowController;
class SnapshotEntry;
class TextField;
class UGCNameTag;
class UiImage;
struct ChallengeTimeData;
struct FeaturedLevelData;

/// The side of the computer's list page that shows the selected level in detail: a shared level's statistics, votes,
/// best times and first clear, an archived level's notice, or a local save's name and type. Moderators also get the
/// level's approval status, its rename, its deletion, its featured batch and its reports here.
class FeaturedQuickInfoPane : public Component {
public:
    static constexpr int RankingRows = 5;

    void Describe(Fields& fields) override;

    void SetSnapshotInfo(FeaturedLevelData& featuredLevelData);
    void SetArchivedLevelInfo(const FeaturedLevelData& featuredLevelData);
    void SetLocalSaveInfo(SnapshotEntry& localSave);
    void SetVoteInfo(int newRating, int myVote);
    void Show(bool onOff);
    /// The pane's back button: the level is no longer chosen, so the list comes back.
    void OnClickBack();

    // Best times

    /// `num` players; the count stays chosen for every later level.
    void OnClickNumPlayersButton(int num);
    void LoadRecords();
    void UpdateNumPlayerButtonsState();
    void HideAllRankings();
    /// Fills one section of best times and the row of the main user's own.
    void PopulateScoreEntries(const std::vector<ChallengeTimeData>& records, const ChallengeTimeData* ownRecord,
                              Object& section, Object& rowParent, HighscoreDisplayEntry& ownBestRow);

    // A local save's controls

    void OnClickDeleteFile();
    void OnClickCancelDeleteFile();
    void ActivateLocalLevelRenameField(std::function<void(const std::string&)> onEndEdit, PickableBuildButton& button,
                                       PickCursor* pickCursor);

    // Moderators' controls

    void ActivateAdminRenameField();
    void OnClickApplyAdminRename();
    void OnClickAdminDelete();
    void OnClickAdminConfirmDelete();
    void OnClickAdminCancelDelete();
    void OnAdminApprovalStatusDropdownValueChanged();
    void OnClickAdminAddToBatch();
    void ToggleAcknowledgeReports(PickableBuildButton* selectedEntry);
    void ToggleIgnoreReports(PickableBuildButton* selectedEntry);
    void RefreshAdminBatchList();
    void OnGetAdminBatchListResult(GameSparksQuery& query);
    void UpdateAcknowledgeReportsButton(bool hasNewReports);
    void UpdateIgnoreReportsButton(bool ignoreReports);

    static inline bool adminDeleteEnabled = false;
    static inline bool localDeleteEnabled = false;
    /// Chosen once, then kept for the whole run; -1 until a count is chosen.
    static inline int lastLeaderboardNumPlayers = -1;

    Ref<Label> levelName;
    Ref<UiImage> favoriteButtonImage;
    Image favoriteFilledImage;
    Image favoriteEmptyImage;
    Ref<Label> levelTypeText;
    Ref<Label> levelModsText;
    Ref<Label> completedText;
    Ref<Label> attemptsText;
    Ref<Label> successesText;
    Ref<Label> PlayCount;
    Ref<Label> PublishedDate;
    Ref<UGCNameTag> authorNametag;
    Ref<Label> LevelRating;
    Ref<PickableBuildButton> UpvoteButton;
    Ref<PickableBuildButton> DownvoteButton;
    Ref<PickableBuildButton> CodeButton;
    Ref<GenericButton> BackButton;
    Color upvoteActiveColor;
    Color downvoteActiveColor;
    Color voteArrowInactiveColor;
    Ref<Object> scrollContainer;
    Ref<ScrollArrowController> scrollArrowController;
    Template<HighscoreDisplayEntry> highScoreDisplayEntryTemplate;
    Ref<Object> noCoinsScoresSection;
    Ref<Object> noCoinsScoresContainer;
    Ref<Object> allCoinsScoresSection;
    Ref<Object> allCoinsScoresContainer;
    Ref<HighscoreDisplayEntry> noCoinsHighscoreDisplayEntry;
    Ref<HighscoreDisplayEntry> allCoinsHighscoreDisplayEntry;
    Color highlightedScoreColor;
    std::vector<Ref<GenericButton>> numPlayersButtons;  ///< Button i stands for i + 1 players.
    int numPlayersSelected = 1;
    Color activeLabelColor;
    Color dimmedLabelColor;
    bool showScoreLoadingSpinner = false;
    Ref<UiImage> scoreLoadingSpinner;
    Ref<Object> firstClearBox;
    Ref<HighscoreDisplayEntry> firstClearHighScoreDisplayEntry;
    Ref<TextField> localLevelNameText;
    Ref<UiImage> localFavoriteButtonImage;
    Ref<UiImage> archivedFavoriteButtonImage;
    Ref<Label> localLevelTypeText;
    Ref<Object> levelInfoColumn;
    Ref<Object> archivedLevelInfoColumn;
    Ref<Object> localLevelInfoColumn;
    Ref<Object> highScoreColumn;
    Ref<Object> adminControlsColumn;
    Ref<Object> additionalInfoColumn;
    Ref<Object> archivedNoticeColumn;
    Ref<Label> adminReportsText;
    Ref<DropdownMenu> adminApprovalStatusDropdown;
    Ref<DropdownMenu> adminFeaturedBatchDropdown;
    Template<Object> featuredBatchDropdownEntryTemplate;
    Ref<PickableButton> adminAcknowledgeReportsButton;
    Ref<PickableButton> adminIgnoreReportsButton;
    Ref<PickableBuildButton> adminRenameField;
    Ref<PickableBuildButton> localDeleteYes;
    Ref<PickableBuildButton> localDeleteNo;
    Ref<Object> removeRecentCodeContainer;
    Ref<UiImage> localLevelImage;
    Ref<UiImage> onlineLevelImage;
    Ref<Label> archivedLevelText;
    Ref<Object> reportButton;
    Ref<Object> deleteButton;

private:
    enum class View { Shared, Archived, Local };

    void OnUpdate() override;

    void ShowColumns(View view);
    void ResetScroll();
    /// Shows the level type and suggests the mode that suits it for quick play.
    void ShowLevelType(Label& text, int levelType);
    void OnRecordsAnswer(GameSparksQuery& query);
    void FillFirstClear(const GameSparksQuery& query);
    std::string AdminRenameText() const;
    void SetAdminRenameText(const std::string& text);
    /// One of a level's two report switches, as a moderator flips it on the back end and its button shows it.
    struct ReportFlag {
        bool FeaturedLevelData::*field;
        const char* eventKey;
        const char* dataKey;
        const char* doing;  ///< For the error: "Error " and this.
        void (FeaturedQuickInfoPane::*showButton)(bool on);
    };
    void ToggleReportFlag(PickableBuildButton* selectedEntry, const ReportFlag& flag);
    /// Sends a moderator's request about the selected level; `onAnswer` hears the finished query.
    void SendAdminRequest(const std::string& eventKey, std::function<void(GSEventData&)> fill, bool returnScriptData,
                          std::function<void(GameSparksQuery&)> onAnswer);
    bool RecordHasMainUser(const std::vector<std::string>& playerIds) const;
    Image SelectedThumbnail();
    /// A slot button shows its door's level: its thumbnail comes from the thumbnail cache, once per selection.
    void RequestSlotThumbnail(const PickableBuildButton& slot);

    Ref<PickableBuildButton> recordsRequestedFor;  ///< The entry whose best times are awaited.
    std::shared_ptr<GameSparksQuery> recordsQuery;
    Ref<PickableBuildButton> slotThumbnailFor;
    Image slotThumbnail;
};

}  // namespace brambleton
