/*
 * Fills the computer's pane for the selected level in one of three views: shared, archived or
 * local. The selected PickableBuildButton ties the parts together, since the best times, the
 * thumbnail and several moderator requests look it up again instead of keeping the record that was
 * shown. Requests go out as queries, and listeners write the answers into the pane or the level's
 * own data; best times are dropped if the selection has changed meanwhile. OnUpdate copies the
 * current picture and the spinner flag to the screen in each frame.
 */
#include "game/levelshare/featured_quick_info_pane.h"

#include <algorithm>

#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_image.h"
#include "game/core/events/user_message_events.h"
#include "game/core/game_mode.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller.h"
#include "game/levelshare/admin_batch_management_dialog.h"
#include "game/levelshare/custom_portal.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/levelshare/pickable_build_button.h"
#include "game/levelshare/ugc_name_tag.h"
#include "game/levelshare/underground_computer.h"
#include "game/menus/buttons/dropdown_menu.h"
#include "game/menus/buttons/small_buttons.h"
#include "game/menus/widgets/highscore_display_entry.h"
#include "game/menus/widgets/scroll_arrow_controller.h"
#include "game/online/backend/game_sparks_manager.h"
#include "game/online/backend/game_sparks_query.h"
#include "game/saves/snapshots/level_thumbnail_cache.h"
#include "game/saves/snapshots/quick_saver.h"

namespace brambleton {
namespace {

constexpr float MessageSeconds = 2;
const std::string NoTime = "--:--.--";

const GameSparksManager* BackEnd() {
    return GameSparksManager::Instance();
}

// Without a back end nobody counts as a moderator, so ShowColumns keeps the admin column hidden
// and needs no test of its own.
bool MainUserIsAdmin() {
    return BackEnd() && BackEnd()->MainUserIsAdmin();
}

std::string MainUserGSID() {
    return BackEnd() ? BackEnd()->MainUserGSID() : "";
}

void ShowMessage(const std::string& text, UserMsgPriority priority, bool tiedToScene) {
    ShowUserMessage(
        {.Text = text, .Duration = MessageSeconds, .Priority = priority, .TiedToCurrentScene = tiedToScene});
}

// Accepts null, so ShowColumns can pass the result of each Get() without checking it first.
void SetShown(Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

REGISTER_COMPONENT(FeaturedQuickInfoPane);

// The quoted names are plain strings that the compiler does not compare with the members. Renaming
// a member therefore leaves the name it is registered under unchanged, and a mistyped name still
// compiles.
void FeaturedQuickInfoPane::Describe(Fields& fields) {
    fields.Required("levelName", levelName);
    fields.Optional("favoriteButtonImage", favoriteButtonImage);
    fields.Optional("favoriteFilledImage", favoriteFilledImage);
    fields.Optional("favoriteEmptyImage", favoriteEmptyImage);
    fields.Required("levelTypeText", levelTypeText);
    fields.Required("levelModsText", levelModsText);
    fields.Required("completedText", completedText);
    fields.Required("attemptsText", attemptsText);
    fields.Required("successesText", successesText);
    fields.Required("PlayCount", PlayCount);
    fields.Required("PublishedDate", PublishedDate);
    fields.Required("authorNametag", authorNametag);
    fields.Required("LevelRating", LevelRating);
    fields.Required("UpvoteButton", UpvoteButton);
    fields.Required("DownvoteButton", DownvoteButton);
    fields.Required("CodeButton", CodeButton);
    fields.Required("BackButton", BackButton);
    fields.Optional("upvoteActiveColor", upvoteActiveColor);
    fields.Optional("downvoteActiveColor", downvoteActiveColor);
    fields.Optional("voteArrowInactiveColor", voteArrowInactiveColor);
    fields.Required("scrollContainer", scrollContainer);
    fields.Required("scrollArrowController", scrollArrowController);
    fields.Required("highScoreDisplayEntryTemplate", highScoreDisplayEntryTemplate);
    fields.Required("noCoinsScoresSection", noCoinsScoresSection);
    fields.Required("noCoinsScoresContainer", noCoinsScoresContainer);
    fields.Required("allCoinsScoresSection", allCoinsScoresSection);
    fields.Required("allCoinsScoresContainer", allCoinsScoresContainer);
    fields.Required("noCoinsHighscoreDisplayEntry", noCoinsHighscoreDisplayEntry);
    fields.Required("allCoinsHighscoreDisplayEntry", allCoinsHighscoreDisplayEntry);
    fields.Optional("highlightedScoreColor", highlightedScoreColor);
    fields.Required("numPlayersButtons", numPlayersButtons);
    fields.Optional("activeLabelColor", activeLabelColor);
    fields.Optional("dimmedLabelColor", dimmedLabelColor);
    fields.Required("scoreLoadingSpinner", scoreLoadingSpinner);
    fields.Required("firstClearBox", firstClearBox);
    fields.Required("firstClearHighScoreDisplayEntry", firstClearHighScoreDisplayEntry);
    fields.Required("localLevelNameText", localLevelNameText);
    fields.Optional("localFavoriteButtonImage", localFavoriteButtonImage);
    fields.Optional("archivedFavoriteButtonImage", archivedFavoriteButtonImage);
    fields.Required("localLevelTypeText", localLevelTypeText);
    fields.Required("levelInfoColumn", levelInfoColumn);
    fields.Required("archivedLevelInfoColumn", archivedLevelInfoColumn);
    fields.Required("localLevelInfoColumn", localLevelInfoColumn);
    fields.Required("highScoreColumn", highScoreColumn);
    fields.Required("adminControlsColumn", adminControlsColumn);
    fields.Required("additionalInfoColumn", additionalInfoColumn);
    fields.Required("archivedNoticeColumn", archivedNoticeColumn);
    fields.Required("adminReportsText", adminReportsText);
    fields.Required("adminApprovalStatusDropdown", adminApprovalStatusDropdown);
    fields.Required("adminFeaturedBatchDropdown", adminFeaturedBatchDropdown);
    fields.Required("featuredBatchDropdownEntryTemplate", featuredBatchDropdownEntryTemplate);
    fields.Required("adminAcknowledgeReportsButton", adminAcknowledgeReportsButton);
    fields.Required("adminIgnoreReportsButton", adminIgnoreReportsButton);
    fields.Required("adminRenameField", adminRenameField);
    fields.Required("localDeleteYes", localDeleteYes);
    fields.Required("localDeleteNo", localDeleteNo);
    fields.Required("removeRecentCodeContainer", removeRecentCodeContainer);
    fields.Required("localLevelImage", localLevelImage);
    fields.Required("onlineLevelImage", onlineLevelImage);
    fields.Required("archivedLevelText", archivedLevelText);
    fields.Required("reportButton", reportButton);
    fields.Required("deleteButton", deleteButton);
    fields.Operation<&FeaturedQuickInfoPane::OnClickNumPlayersButton>("OnClickNumPlayersButton");
    fields.Operation<&FeaturedQuickInfoPane::OnClickBack>("OnClickBack");
    fields.Operation<&FeaturedQuickInfoPane::OnAdminApprovalStatusDropdownValueChanged>(
        "OnAdminApprovalStatusDropdownValueChanged");
}

// ----- Views -----

void FeaturedQuickInfoPane::ShowColumns(View view) {
    // Every column is set on each call, the hidden ones too, so nothing of the earlier view stays
    // on screen whichever view came before.
    SetShown(levelInfoColumn.Get(), view == View::Shared);
    SetShown(archivedLevelInfoColumn.Get(), view == View::Archived);
    SetShown(archivedNoticeColumn.Get(), view == View::Archived);
    SetShown(additionalInfoColumn.Get(), view == View::Shared);
    SetShown(localLevelInfoColumn.Get(), view == View::Local);
    SetShown(highScoreColumn.Get(), view == View::Shared);
    // Asked anew at each change of view, so a change of the main user's rights takes effect the
    // next time a level is shown.
    SetShown(adminControlsColumn.Get(), view == View::Shared && MainUserIsAdmin());
    ResetScroll();
}

void FeaturedQuickInfoPane::ResetScroll() {
    scrollArrowController->ResetScrolling();
}

// The button of this level must already be the selected one, because LoadRecords takes the code
// from the selected entry and not from the record given here.
void FeaturedQuickInfoPane::SetSnapshotInfo(FeaturedLevelData& record) {
    ShowColumns(View::Shared);
    if (MainUserIsAdmin()) {
        adminReportsText->SetText("Reports: " + std::to_string(record.numReports));
        const int status = record.approvalStatus;
        // Looks the entry up by its value and not by its position, so the order of the entries in
        // the dropdown need not follow the status numbers.
        Ref<DropdownEntry> entry = adminApprovalStatusDropdown->FindFirstDropdownEntryWithCriteria(
            [&](const DropdownEntry& candidate) { return candidate.EntryValue == status; });
        if (entry) adminApprovalStatusDropdown->OnClickDropdownEntry(*entry, false);
        UpdateAcknowledgeReportsButton(record.hasNewReports);
        UpdateIgnoreReportsButton(record.ignoreReports);
    } else {
        adminReportsText->SetText("");
        adminApprovalStatusDropdown->SelectEntryByIndex(0, false);
    }
    // The rename text and the delete flag belong to the level shown before. Clearing them keeps a
    // half-finished action from carrying over to this one.
    SetAdminRenameText("");
    adminDeleteEnabled = false;

    levelName->SetText(record.name.value_or(""));
    // With no attempts there is nothing to take a percentage of, so a single line says that there
    // is no data and the two lines with counts are hidden.
    if (record.attempts < 1) {
        completedText->SetText(Localization::Translate("UndergroundComputer/Stats/CompletedNoData"));
        attemptsText->GetObject().SetActive(false);
        successesText->GetObject().SetActive(false);
    } else {
        completedText->SetText(
            Localization::Translate("UndergroundComputer/Stats/CompletedBy", record.CompletionPercentage()));
        attemptsText->SetText(Localization::Translate("UndergroundComputer/Stats/Attempts", record.attempts));
        successesText->SetText(Localization::Translate("UndergroundComputer/Stats/Successes", record.successes,
                                                       record.SuccessFailurePercentage()));
        // Shown again explicitly, because the pane is reused and a level without attempts may have
        // hidden both lines.
        attemptsText->GetObject().SetActive(true);
        successesText->GetObject().SetActive(true);
    }
    if (CodeButton->buttonText) {
        CodeButton->buttonText->SetText(GameSparksQuery::GetFormattedSnapshotCode(record.code.value_or("")));
    }
    authorNametag->InitializeAsync(record);

    // Only a count of exactly 1 takes the singular text: 1 uses PlayedTime, while 0 and 2 both use
    // PlayedTimes.
    PlayCount->SetText(Localization::Translate("UndergroundComputer/Stats/Played") + " " +
                       std::to_string(record.playCount) + " " +
                       Localization::Translate(record.playCount == 1 ? "UndergroundComputer/Stats/PlayedTime"
                                                                     : "UndergroundComputer/Stats/PlayedTimes"));
    // The order of the cases matters. An unpublished level is settled first, whatever its
    // timestamp, and a published one with a timestamp below 1 gets question marks instead of an
    // age reckoned from zero.
    if (!record.isPublished) {
        PublishedDate->SetText(Localization::Translate("UndergroundComputer/Stats/Unpublished"));
    } else if (record.timestamp < 1) {
        PublishedDate->SetText(Localization::Translate("UndergroundComputer/Stats/Published") + " ???");
    } else {
        // The age runs up to the computer's last refresh and not to the present moment, so it
        // depends on lastRefreshTimestamp being up to date. The division drops the remainder: a
        // difference of 90500 becomes 90.
        const int64_t age = (UndergroundComputer::lastRefreshTimestamp - record.timestamp) / 1000;
        PublishedDate->SetText(Localization::Translate("UndergroundComputer/Stats/Published") + " " +
                               UndergroundComputer::TimeToString(age));
    }
    SetVoteInfo(record.rating, record.myVote);

    // A value of -1 stands for no choice made so far and gives 1 player; otherwise the count last
    // clicked carries over to this level. It has to be set before the next two calls, since both
    // read numPlayersSelected.
    numPlayersSelected = lastLeaderboardNumPlayers == -1 ? 1 : lastLeaderboardNumPlayers;
    UpdateNumPlayerButtonsState();
    LoadRecords();
    ResetScroll();

    ShowLevelType(*levelTypeText, static_cast<int>(record.levelType));
    levelModsText->SetText(Localization::Translate(record.hasMods ? "UndergroundComputer/ModifiersEnabledYes"
                                                                  : "UndergroundComputer/ModifiersEnabledNo"));
    // Offered only for the player's own level. The author id is tested for being empty before the
    // comparison, so a record without an author does not pass as the player's own when the
    // player's id is empty as well.
    deleteButton->SetActive(record.authorId.has_value() && !record.authorId->empty() &&
                            *record.authorId == MainUserGSID());
    reportButton->SetActive(false);
}

// Besides writing the text, this gives the computer a quick-play mode: PARTY for a versus level
// and CHALLENGE for a challenge level. Showing a level thus has an effect outside the pane. A
// number that is none of the three types changes neither the text nor the mode.
void FeaturedQuickInfoPane::ShowLevelType(Label& text, int levelType) {
    switch (static_cast<LevelTypes>(levelType)) {
        case LevelTypes::Versus:
            text.SetText(Localization::Translate("InLobby/PartyText"));
            UndergroundComputer::SuggestQuickPlayMode(GameMode::PARTY);
            break;
        case LevelTypes::Challenge:
            text.SetText(Localization::Translate("InLobby/ChallengeModeButtonText"));
            UndergroundComputer::SuggestQuickPlayMode(GameMode::CHALLENGE);
            break;
        case LevelTypes::Any:
            text.SetText(Localization::Translate("Inventory/None"));
            // Hands back the mode that is already set, so a level without a type of its own brings
            // no new suggestion.
            UndergroundComputer::SuggestQuickPlayMode(UndergroundComputer::quickPlayMode);
            break;
    }
}

void FeaturedQuickInfoPane::SetArchivedLevelInfo(const FeaturedLevelData& record) {
    ShowColumns(View::Archived);
    archivedLevelText->SetText(record.name.value_or(""));
}

void FeaturedQuickInfoPane::SetLocalSaveInfo(SnapshotEntry& localSave) {
    ShowColumns(View::Local);
    SetAdminRenameText("");
    adminDeleteEnabled = false;
    Ref<FeaturedQuickInfoPane> self = this;
    // The file name arrives through a callback, so the level type is filled in there and not
    // below. The pane is held by a Ref that is tested first, in case it is gone when the answer
    // comes.
    QuickSaver::FindLocalSaveFilenameWithoutExt(localSave.UncensoredName(), [self](const std::string& filename) {
        if (!self) return;
        self->ShowLevelType(*self->localLevelTypeText,
                            static_cast<int>(QuickSaver::InferLevelTypeFromFilename(filename)));
    });
    // The lookup above takes the name as received, because a censored name need not match the file
    // on disk. The text on screen uses SnapshotName() instead.
    localLevelNameText->SetText(localSave.SnapshotName());
    ResetScroll();
}

// A myVote of 1 gives the arrow its active colour, while 0 and -1 both give the inactive one. If
// the button has no UiImage, only the rating is updated.
void FeaturedQuickInfoPane::SetVoteInfo(int newRating, int myVote) {
    LevelRating->SetText(std::to_string(newRating));
    // Only the arrow up shows the player's own vote.
    if (UiImage* arrow = UpvoteButton->Find<UiImage>())
        arrow->color = myVote == 1 ? upvoteActiveColor : voteArrowInactiveColor;
}

void FeaturedQuickInfoPane::Show(bool onOff) {
    scrollContainer->SetActive(onOff);
    scrollArrowController->GetObject().SetActive(onOff);
    BackButton->GetObject().SetActive(onOff);
    // Done when showing as well as when hiding. An open delete question restricts the buttons to
    // yes and no, and would go on blocking the others if it were left open. The test is needed
    // because cancelling resets the button masks, including one set while an approval status is
    // being sent.
    if (localDeleteEnabled) OnClickCancelDeleteFile();
    adminDeleteEnabled = false;
}

void FeaturedQuickInfoPane::OnClickBack() {
    PickableBuildButton::DeselectLastSelected();
}

// ----- Best times -----

void FeaturedQuickInfoPane::OnClickNumPlayersButton(int num) {
    // Remembered even when the count has not changed, so that SetSnapshotInfo starts the next
    // level with it. The times are requested again only on a real change.
    lastLeaderboardNumPlayers = num;
    if (num != numPlayersSelected) {
        numPlayersSelected = num;
        LoadRecords();
    }
    UpdateNumPlayerButtonsState();
}

// The button at index 0 stands for one player, so with 3 players selected the one at index 2 gets
// the active colour. Missing buttons and buttons without a label are skipped but keep their place
// in the count, so the order of the list must not change.
void FeaturedQuickInfoPane::UpdateNumPlayerButtonsState() {
    for (size_t i = 0; i < numPlayersButtons.size(); ++i) {
        if (!numPlayersButtons[i] || !numPlayersButtons[i]->buttonText) continue;
        numPlayersButtons[i]->buttonText->color =
            numPlayersSelected == static_cast<int>(i) + 1 ? activeLabelColor : dimmedLabelColor;
    }
}

// Asks for the best times of the selected level at the chosen player count. Placeholders replace
// the old rows before the request goes out, so times of another level or count are not shown while
// waiting. Without a selected entry or a back end it returns earlier and leaves the rows alone.
void FeaturedQuickInfoPane::LoadRecords() {
    PickableBuildButton* selected = PickableBuildButton::SelectedEntry.Get();
    SnapshotEntry* entry = selected ? selected->Find<SnapshotEntry>() : nullptr;
    if (!entry) return;
    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!backEnd) return;
    HideAllRankings();
    showScoreLoadingSpinner = true;
    // Kept for OnRecordsAnswer, which compares it with the selection at the time the answer
    // arrives.
    recordsRequestedFor = selected;
    recordsQuery = backEnd->CreateQuery(false);
    // Connected before the request is sent, so the answer cannot come while nobody is listening.
    recordsQuery->FinishListeners.Connect(*this, [this](GameSparksQuery& query) { OnRecordsAnswer(query); });
    recordsQuery->GetChallengeTimes(entry->Code().value_or(""), numPlayersSelected, 0, RankingRows);
}

// Resets the rankings instead of hiding them. Both lists get RankingRows fresh rows, each with its
// rank and the blank time, so they have as many rows while waiting as after the answer. The first
// clear and the player's own rows are blanked along with them, since they too belong to the
// earlier request.
void FeaturedQuickInfoPane::HideAllRankings() {
    firstClearHighScoreDisplayEntry->Initialize(0, "", dimmedLabelColor, std::nullopt, true);
    for (Object* parent : {noCoinsScoresContainer.Get(), allCoinsScoresContainer.Get()}) {
        // The old rows have to go before new ones are added to the same parent, or both sets would
        // stand in the list.
        for (const Ref<Object>& child : parent->Children()) child->DestroyNow();
        for (int rank = 1; rank <= RankingRows; ++rank) {
            highScoreDisplayEntryTemplate.Instantiate({.parent = parent})
                ->Initialize(rank, NoTime, activeLabelColor, std::nullopt, true);
        }
    }
    noCoinsHighscoreDisplayEntry->Initialize(0, NoTime, activeLabelColor, std::nullopt, true);
    allCoinsHighscoreDisplayEntry->Initialize(0, NoTime, activeLabelColor, std::nullopt, true);
}

void FeaturedQuickInfoPane::OnRecordsAnswer(GameSparksQuery& query) {
    // Another level was chosen meanwhile: these times are not its own.
    if (!recordsRequestedFor || recordsRequestedFor != PickableBuildButton::SelectedEntry) return;
    // Comes after the check for a changed selection, so a late answer does not stop the spinner of
    // the request that replaced it. A failed query also stops the spinner, and the placeholders
    // then stay in the rows.
    showScoreLoadingSpinner = false;
    if (query.HasError()) return Log::Error("Error with query: {}", query.Error());

    // Takes the place of a missing result, so PopulateScoreEntries treats a missing list just like
    // an empty one. Being static, it outlives the references bound to it.
    static const std::vector<ChallengeTimeData> none;
    const auto* noCoins = query.GetResultData<std::vector<ChallengeTimeData>>("recordsNoCoins");
    const auto* allCoins = query.GetResultData<std::vector<ChallengeTimeData>>("recordsAllCoins");
    PopulateScoreEntries(noCoins ? *noCoins : none, query.GetResultData<ChallengeTimeData>("personalRecordNoCoins"),
                         *noCoinsScoresSection, *noCoinsScoresContainer, *noCoinsHighscoreDisplayEntry);
    PopulateScoreEntries(allCoins ? *allCoins : none, query.GetResultData<ChallengeTimeData>("personalRecordAllCoins"),
                         *allCoinsScoresSection, *allCoinsScoresContainer, *allCoinsHighscoreDisplayEntry);
    // Has to follow the call above, because PopulateScoreEntries can show a section but never
    // hides one. A level without all-coins times loses the whole section here.
    allCoinsScoresSection->SetActive(allCoins && !allCoins->empty());
    FillFirstClear(query);
}

// Needs both the names and the ids, and does nothing if either is missing. A missing platform list
// is replaced by an empty one, so it does not keep the names from showing. The row is highlighted
// if the player is among those who cleared the level first.
void FeaturedQuickInfoPane::FillFirstClear(const GameSparksQuery& query) {
    const auto* names = query.GetResultData<std::vector<std::string>>("firstClearNameList");
    const auto* ids = query.GetResultData<std::vector<std::string>>("firstClearIdList");
    if (!names || !ids) return;
    static const std::vector<GSData> noPlatforms;
    const auto* platforms = query.GetResultData<std::vector<GSData>>("firstClearPlatformIdList");
    firstClearBox->SetActive(true);
    firstClearHighScoreDisplayEntry->Initialize(
        0, "", RecordHasMainUser(*ids) ? highlightedScoreColor : activeLabelColor,
        UserInfoPopup::GetUserList(*names, *ids, platforms ? *platforms : noPlatforms), true);
}

// An empty own id matches nobody, so no row is highlighted while the player's id is unknown.
bool FeaturedQuickInfoPane::RecordHasMainUser(const std::vector<std::string>& playerIds) const {
    const std::string me = MainUserGSID();
    return !me.empty() && std::ranges::find(playerIds, me) != playerIds.end();
}

// Writes one ranking and the player's own row. Without records the list keeps the placeholders
// from HideAllRankings, and the section's visibility is not touched.
void FeaturedQuickInfoPane::PopulateScoreEntries(const std::vector<ChallengeTimeData>& records,
                                                 const ChallengeTimeData* ownRecord, Object& section, Object& rowParent,
                                                 HighscoreDisplayEntry& ownBestRow) {
    if (!records.empty()) {
        section.SetActive(true);
        for (const Ref<Object>& child : rowParent.Children()) child->DestroyNow();
        // The number of rows is fixed, whatever the number of records. With 2 records, i = 0 and i
        // = 1 show ranks 1 and 2 with their times, and each later row shows its rank with the
        // blank time. Records beyond RankingRows are left out.
        for (int i = 0; i < RankingRows; ++i) {
            Ref<HighscoreDisplayEntry> row = highScoreDisplayEntryTemplate.Instantiate({.parent = &rowParent});
            if (i < static_cast<int>(records.size())) {
                const ChallengeTimeData& record = records[i];
                row->Initialize(i + 1, HighscoreDisplayEntry::GetTimeString(record.time),
                                RecordHasMainUser(record.playerIds) ? highlightedScoreColor : activeLabelColor,
                                UserInfoPopup::GetUserListFromChallengeTimeData(record), true);
            } else {
                row->Initialize(i + 1, NoTime, activeLabelColor, std::nullopt, true);
            }
        }
    }
    // The player's own time shows only beside a ranking that has entries. Otherwise the row is
    // written as blank, so a time from an earlier level cannot remain in it.
    if (ownRecord && !records.empty()) {
        ownBestRow.Initialize(0, HighscoreDisplayEntry::GetTimeString(ownRecord->time), highlightedScoreColor,
                              UserInfoPopup::GetUserListFromChallengeTimeData(*ownRecord), true);
    } else {
        ownBestRow.Initialize(0, NoTime, activeLabelColor, std::nullopt, true);
    }
}

// ----- Every frame -----

void FeaturedQuickInfoPane::OnUpdate() {
    // The flag is copied in each frame, so LoadRecords and OnRecordsAnswer only have to set it and
    // need not touch the spinner.
    scoreLoadingSpinner->SetEnabled(showScoreLoadingSpinner);
    const Image picture = SelectedThumbnail();
    for (UiImage* image : {localLevelImage.Get(), onlineLevelImage.Get()}) {
        // The image is replaced only when it differs from the one shown. The enabled state is set
        // each time, so both images disappear as soon as there is no picture for the selection.
        if (image->GetImage() != picture) image->SetImage(picture);
        image->SetEnabled(static_cast<bool>(picture));
    }
}

// Prefers the picture that the selected entry has already loaded. As this runs in each frame, a
// picture that reaches the entry later is picked up without any notice. Only a level slot button
// goes on to ask for a picture itself; any other button yields an empty image.
Image FeaturedQuickInfoPane::SelectedThumbnail() {
    PickableBuildButton* selected = PickableBuildButton::SelectedEntry.Get();
    if (!selected) return {};
    if (const SnapshotEntry* entry = selected->Find<SnapshotEntry>();
        entry && entry->thumbnailImage && entry->thumbnailImage->GetImage()) {
        return entry->thumbnailImage->GetImage();
    }
    if (selected->job != PickableBuildButton::BuildButtonJobs::LevelSlot) return {};
    RequestSlotThumbnail(*selected);
    return slotThumbnail;
}

void FeaturedQuickInfoPane::RequestSlotThumbnail(const PickableBuildButton& slot) {
    // SelectedThumbnail calls this in each frame, and this test limits it to one request for as
    // long as the same slot stays selected.
    if (slotThumbnailFor == &slot) return;
    // Noted before the checks below, so a slot without a portal or a level is not looked up again
    // in the next frame. Emptying the picture keeps that of the previous slot from showing for
    // this one.
    slotThumbnailFor = const_cast<PickableBuildButton*>(&slot);
    slotThumbnail = {};
    const UndergroundComputer* computer = PickableBuildButton::undergroundComputer.Get();
    const int index = UndergroundComputer::GetPortalIdxFromSlot(slot.ControlsLevelSlot);
    if (!computer || index < 0 || index >= static_cast<int>(computer->slotPortals.size())) return;
    const ICustomPortal* portal = computer->slotPortals[index].AsImplemented<ICustomPortal>().Get();
    if (!portal || !portal->HeldSnapshot()) return;
    const SnapshotInfo& held = *portal->HeldSnapshot();
    // A later selection makes an answer for this one stale.
    auto guarded = [self = Ref<FeaturedQuickInfoPane>(this), asked = slotThumbnailFor](const Image& picture) {
        if (self && self->slotThumbnailFor == asked) self->slotThumbnail = picture;
    };
    // A valid code decides for the cloud even if the level also has a name. The name is passed to
    // the loader only if it is accepted as a file name; if neither fits, nothing is requested and
    // the picture stays empty.
    if (GameSparksQuery::SanitizeSnapshotCode(held.code)) {
        LevelThumbnailCache::Instance().LoadThumbnailFromCloud(held.code, guarded);
    } else if (IsSafeLevelFileName(held.snapshotName)) {
        LevelThumbnailCache::Instance().LoadLocalSaveThumbnail(held.snapshotName, guarded);
    }
}

// ----- A local save -----

void FeaturedQuickInfoPane::OnClickDeleteFile() {
    // Deletes nothing yet. It opens the question and leaves only yes and no usable, until
    // OnClickCancelDeleteFile or another reset of the masks frees the other buttons.
    localDeleteEnabled = true;
    PickableButton::AllowOnlyButtons({localDeleteYes.Get(), localDeleteNo.Get()});
}

void FeaturedQuickInfoPane::OnClickCancelDeleteFile() {
    localDeleteEnabled = false;
    PickableButton::ResetMasks();
}

void FeaturedQuickInfoPane::ActivateLocalLevelRenameField(std::function<void(const std::string&)> onEndEdit,
                                                          PickableBuildButton& /*button*/, PickCursor* /*pickCursor*/) {
    // The same field displays the name of the save, so it is made interactable here, before the
    // input is locked to it.
    localLevelNameText->interactable = true;
    Controller::LockInputField(*localLevelNameText, std::move(onEndEdit), true);
}

// ----- Moderators -----

std::string FeaturedQuickInfoPane::AdminRenameText() const {
    // A rename field without an input field reads as empty text, and SetAdminRenameText likewise
    // does nothing then, so callers need no check.
    return adminRenameField->inputField ? adminRenameField->inputField->Text() : "";
}

void FeaturedQuickInfoPane::SetAdminRenameText(const std::string& text) {
    if (adminRenameField->inputField) adminRenameField->inputField->SetText(text);
}

// The common path of the moderator requests. The fill function runs before this method returns, so
// callers may let it capture their local variables by reference. The onAnswer function is stored
// and runs later, so whatever it captures must still be valid then. Both may be empty. Without a
// back end nothing is sent and onAnswer is never called.
void FeaturedQuickInfoPane::SendAdminRequest(const std::string& eventKey, std::function<void(GSEventData&)> fill,
                                             bool returnScriptData, std::function<void(GameSparksQuery&)> onAnswer) {
    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!backEnd) return;
    GSEventData data;
    if (fill) fill(data);
    std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
    query->FinishListeners.Connect(*this, [onAnswer = std::move(onAnswer)](GameSparksQuery& answered) {
        if (onAnswer) onAnswer(answered);
    });
    query->SendSimpleRequest(eventKey, std::move(data), returnScriptData);
}

void FeaturedQuickInfoPane::ActivateAdminRenameField() {
    if (adminRenameField->inputField) Controller::LockInputField(*adminRenameField->inputField, nullptr, true);
}

void FeaturedQuickInfoPane::OnClickApplyAdminRename() {
    PickableBuildButton* selected = PickableBuildButton::SelectedEntry.Get();
    SnapshotEntry* entry = selected ? selected->Find<SnapshotEntry>() : nullptr;
    // Only a level with a code can be renamed this way, since the code is what tells the server
    // which level is meant.
    if (!entry || entry->Code().value_or("").empty()) return;
    const std::string code = entry->Code().value_or("");
    const std::string newName = AdminRenameText();
    SendAdminRequest(
        "adminRenameLevel",
        [&](GSEventData& data) {
            data.emplace_back("code", code);
            data.emplace_back("newName", newName);
        },
        false,
        [this](GameSparksQuery& query) {
            if (query.HasError()) {
                ShowMessage(Localization::Translate("UndergroundComputer/RenameFailed"), UserMsgPriority::hi, true);
                return Audio::Post("UI_Snapshot_Error", GetObject());
            }
            ShowMessage(Localization::Translate("UndergroundComputer/LevelRenamed"), UserMsgPriority::lo, true);
            // Emptied only on success. After an error the text stays in the field, so the
            // moderator can try again without typing it anew.
            SetAdminRenameText("");
        });
}

void FeaturedQuickInfoPane::OnClickAdminDelete() {
    // Only raises the flag. The request goes out from OnClickAdminConfirmDelete, and showing
    // another level or hiding the pane lowers the flag again.
    adminDeleteEnabled = true;
}

void FeaturedQuickInfoPane::OnClickAdminCancelDelete() {
    adminDeleteEnabled = false;
}

void FeaturedQuickInfoPane::OnClickAdminConfirmDelete() {
    // Lowered before the checks, so the question closes even if no level with a code is selected
    // or the request later fails.
    adminDeleteEnabled = false;
    PickableBuildButton* selected = PickableBuildButton::SelectedEntry.Get();
    SnapshotEntry* entry = selected ? selected->Find<SnapshotEntry>() : nullptr;
    if (!entry || entry->Code().value_or("").empty()) return;
    const std::string code = entry->Code().value_or("");
    SendAdminRequest(
        "adminDeleteLevel", [&](GSEventData& data) { data.emplace_back("code", code); }, false,
        [this](GameSparksQuery& query) {
            if (query.HasError()) {
                ShowMessage(Localization::Translate("UndergroundComputer/DeleteFailed"), UserMsgPriority::hi, true);
                return Audio::Post("UI_Snapshot_Error", GetObject());
            }
            ShowMessage(Localization::Translate("UndergroundComputer/LevelDeleted"), UserMsgPriority::lo, true);
        });
}

// Sends the chosen status and stores it in the level's data only once the server has accepted it.
// The level is fixed at the time of the click, so choosing another one while waiting does not
// redirect the answer.
void FeaturedQuickInfoPane::OnAdminApprovalStatusDropdownValueChanged() {
    if (!MainUserIsAdmin()) return;
    PickableBuildButton* selected = PickableBuildButton::SelectedEntry.Get();
    SnapshotEntry* entry = selected ? selected->Find<SnapshotEntry>() : nullptr;
    const Ref<DropdownEntry> chosen = adminApprovalStatusDropdown->SelectedEntry();
    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!entry || !chosen || !backEnd) return;
    const int status = chosen->EntryValue;
    // Blocks the buttons until the answer arrives. It stands after the early returns, because from
    // there on a listener is connected that lifts the mask again; set any earlier, a return would
    // leave the buttons blocked.
    PickableButton::maskAll = true;
    std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
    Ref<SnapshotEntry> level = entry;
    // Captures the level and the status but not the pane, so nothing in it depends on the pane
    // still existing. The masks are reset after an error too, and also when the level's entry is
    // gone.
    query->FinishListeners.ConnectForever([level, status](GameSparksQuery& answered) {
        if (!answered.HasError() && level) level->LevelData().approvalStatus = status;
        PickableButton::ResetMasks();
    });
    query->SetLevelApprovalStatus(entry->Code().value_or(""), status);
}

void FeaturedQuickInfoPane::OnClickAdminAddToBatch() {
    if (!MainUserIsAdmin()) return;
    PickableBuildButton* selected = PickableBuildButton::SelectedEntry.Get();
    SnapshotEntry* entry = selected ? selected->Find<SnapshotEntry>() : nullptr;
    const Ref<DropdownEntry> batch = adminFeaturedBatchDropdown->SelectedEntry();
    if (!entry || !batch) return;
    // This form of any_cast gives null instead of throwing when the entry holds no string.
    // OnGetAdminBatchListResult stores the batch ID there, so the type kept in EntryData and the
    // type read here have to agree.
    const std::string* batchID = std::any_cast<std::string>(&batch->EntryData);
    if (!batchID) return Log::Error("Batch has no batch ID");
    const std::string id = *batchID;
    const std::string code = GameSparksQuery::SanitizeSnapshotCode(entry->Code().value_or("")).value_or("");
    SendAdminRequest(
        "adminAddLevelsToBatch",
        [&](GSEventData& data) {
            data.emplace_back("batchID", id);
            // The request takes a list of codes, so the single level is sent as a list of one.
            data.emplace_back("codeList", std::vector<std::string>{code});
        },
        true,
        [](GameSparksQuery& query) {
            if (query.HasError()) {
                Log::Error("Error adding level to batch: {}", query.Error());
                return ShowMessage("Error adding level to batch", UserMsgPriority::lo, false);
            }
            ShowMessage("Level added to batch", UserMsgPriority::lo, false);
        });
}

void FeaturedQuickInfoPane::ToggleAcknowledgeReports(PickableBuildButton* selectedEntry) {
    SnapshotEntry* entry = selectedEntry ? selectedEntry->Find<SnapshotEntry>() : nullptr;
    if (!entry) return;
    // Sends the opposite of the stored value. That value changes only in the answer, so a second
    // click before then sends the same value again and does not undo the first.
    const bool sent = !entry->LevelData().hasNewReports;
    const std::string code = GameSparksQuery::SanitizeSnapshotCode(entry->Code().value_or("")).value_or("");
    Ref<SnapshotEntry> level = entry;
    SendAdminRequest(
        "adminMarkLevelReportsAcknowledged",
        [&](GSEventData& data) {
            data.emplace_back("code", code);
            data.emplace_back("hasNewReports", sent);
        },
        true,
        [this, level, sent](GameSparksQuery& query) {
            if (query.HasError()) {
                Log::Error("Error acknowledging level reports: {}", query.Error());
                return ShowMessage("Error acknowledging level reports", UserMsgPriority::lo, false);
            }
            // The level's data is updated only if its entry still exists. Since it is the record
            // that SetSnapshotInfo reads, the button gets the right text when the level is shown
            // again.
            if (level) level->LevelData().hasNewReports = sent;
            UpdateAcknowledgeReportsButton(sent);
        });
}

// Works like ToggleAcknowledgeReports, but on ignoreReports: the flipped value is sent, and the
// stored one follows only after success. An error leaves both the level's data and the button text
// as they were.
void FeaturedQuickInfoPane::ToggleIgnoreReports(PickableBuildButton* selectedEntry) {
    SnapshotEntry* entry = selectedEntry ? selectedEntry->Find<SnapshotEntry>() : nullptr;
    if (!entry) return;
    const bool sent = !entry->LevelData().ignoreReports;
    const std::string code = GameSparksQuery::SanitizeSnapshotCode(entry->Code().value_or("")).value_or("");
    Ref<SnapshotEntry> level = entry;
    SendAdminRequest(
        "adminIgnoreLevelReports",
        [&](GSEventData& data) {
            data.emplace_back("code", code);
            data.emplace_back("ignoreReports", sent);
        },
        true,
        [this, level, sent](GameSparksQuery& query) {
            if (query.HasError()) {
                Log::Error("Error ignoring level reports: {}", query.Error());
                return ShowMessage("Error ignoring level reports", UserMsgPriority::lo, false);
            }
            if (level) level->LevelData().ignoreReports = sent;
            UpdateIgnoreReportsButton(sent);
        });
}

void FeaturedQuickInfoPane::RefreshAdminBatchList() {
    // The request needs no data, so the fill function is null, which SendAdminRequest accepts.
    SendAdminRequest("adminGetBatchList", nullptr, true,
                     [this](GameSparksQuery& query) { OnGetAdminBatchListResult(query); });
}

void FeaturedQuickInfoPane::OnGetAdminBatchListResult(GameSparksQuery& query) {
    // Without this, each refresh would add the same batches to the list once more.
    adminFeaturedBatchDropdown->ClearEntries();
    for (const AdminBatchManagementDialog::BatchListResult& batch :
         AdminBatchManagementDialog::ProcessGetBatchListResult(query)) {
        Ref<Object> entryObject = featuredBatchDropdownEntryTemplate.Instantiate();
        if (DropdownEntry* entry = entryObject->Find<DropdownEntry>()) {
            if (entry->buttonText) entry->buttonText->SetText(batch.batchName);
            // Kept with the entry because the button shows only the name, while
            // OnClickAdminAddToBatch has to send the ID.
            entry->EntryData = batch.batchID;
        }
        adminFeaturedBatchDropdown->AddEntry(*entryObject);
    }
}

// The text names what a click will do and not the present state: with new reports waiting it
// offers to acknowledge them, and without any it offers to take that back.
void FeaturedQuickInfoPane::UpdateAcknowledgeReportsButton(bool hasNewReports) {
    if (adminAcknowledgeReportsButton->buttonText) {
        adminAcknowledgeReportsButton->buttonText->SetText(hasNewReports ? "Acknowledge Reports"
                                                                         : "De-acknowledge Reports");
    }
}

// Here too the text offers the change: a level whose reports are being ignored shows "Un-ignore
// Reports".
void FeaturedQuickInfoPane::UpdateIgnoreReportsButton(bool ignoreReports) {
    if (adminIgnoreReportsButton->buttonText) {
        adminIgnoreReportsButton->buttonText->SetText(ignoreReports ? "Un-ignore Reports" : "Ignore Future Reports");
    }
}

}  // namespace brambleton
