/*
 * Fills and switches the detail pane beside the level list. Three setters, for a shared level, an
 * archived one and a local save, each pick a set of columns through ShowColumns and then write the
 * labels those columns hold. Thumbnails take another path: OnUpdate polls the globally selected
 * button every frame, and for a level slot it starts one cache request whose answer is stored
 * until a later frame draws it. Pending delete confirmations are static flags, so the setters and
 * Show clear them to keep a confirmation from carrying over to another level.
 */
#include "game/levelshare/computer/featured_quick_info_pane.h"

#include "engine/assets/localization.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_image.h"
#include "game/core/state/game_mode.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/custom_portal.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/levelshare/players/ugc_name_tag.h"
#include "game/menus/buttons/dropdown_menu.h"
#include "game/menus/buttons/small_buttons.h"
#include "game/menus/widgets/highscore_display_entry.h"
#include "game/menus/widgets/scroll_arrow_controller.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/saves/snapshots/level_thumbnail_cache.h"
#include "game/saves/snapshots/quick_saver.h"

namespace brambleton {
namespace {

// Null when no back end exists; the two helpers below then answer "not an admin" and an empty id,
// so their callers need no check of their own.
const GameSparksManager* BackEnd() {
    return GameSparksManager::Instance();
}

bool MainUserIsAdmin() {
    return BackEnd() && BackEnd()->MainUserIsAdmin();
}

// The empty id without a back end cannot match an author, because SetSnapshotInfo rejects empty
// author ids before comparing.
std::string MainUserGSID() {
    return BackEnd() ? BackEnd()->MainUserGSID() : "";
}

void SetShown(Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

REGISTER_COMPONENT(FeaturedQuickInfoPane);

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
    // Every column is set on every call, shown or hidden, so no column of the previous view
    // survives a switch, whichever order the views come in.
    SetShown(levelInfoColumn.Get(), view == View::Shared);
    SetShown(archivedLevelInfoColumn.Get(), view == View::Archived);
    SetShown(archivedNoticeColumn.Get(), view == View::Archived);
    SetShown(additionalInfoColumn.Get(), view == View::Shared);
    SetShown(localLevelInfoColumn.Get(), view == View::Local);
    SetShown(highScoreColumn.Get(), view == View::Shared);
    // Admin status is asked again on each switch rather than remembered, so a change of the main
    // user takes effect with the next level shown.
    SetShown(adminControlsColumn.Get(), view == View::Shared && MainUserIsAdmin());
    ResetScroll();
}

void FeaturedQuickInfoPane::ResetScroll() {
    scrollArrowController->ResetScrolling();
}

// Rewrites the whole shared view from the record. The labels are reused from level to level, so
// each branch must also undo what the other branch did for the level before.
void FeaturedQuickInfoPane::SetSnapshotInfo(FeaturedLevelData& record) {
    ShowColumns(View::Shared);
    if (MainUserIsAdmin()) {
        adminReportsText->SetText("Reports: " + std::to_string(record.numReports));
        const int status = record.approvalStatus;
        // Looks up the entry by its value, not its position. A status that no entry carries leaves
        // the dropdown on its earlier choice.
        Ref<DropdownEntry> entry = adminApprovalStatusDropdown->FindFirstDropdownEntryWithCriteria(
            [&](const DropdownEntry& candidate) { return candidate.EntryValue == status; });
        if (entry) adminApprovalStatusDropdown->OnClickDropdownEntry(*entry, false);
        UpdateAcknowledgeReportsButton(record.hasNewReports);
        UpdateIgnoreReportsButton(record.ignoreReports);
    } else {
        // The admin column is hidden here, but its widgets are still reset so they hold nothing
        // from a level shown to an admin earlier.
        adminReportsText->SetText("");
        adminApprovalStatusDropdown->SelectEntryByIndex(0, false);
    }
    SetAdminRenameText("");
    // A delete that was armed for the previous level must not be confirmable for this one.
    adminDeleteEnabled = false;

    levelName->SetText(record.name.value_or(""));
    // With no attempts there is nothing to take a percentage of, so one "no data" line stands in
    // for the three statistics and the other two labels are hidden.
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
        // Needed because an earlier level without attempts may have left both labels inactive.
        attemptsText->GetObject().SetActive(true);
        successesText->GetObject().SetActive(true);
    }
    if (CodeButton->buttonText) {
        CodeButton->buttonText->SetText(GameSparksQuery::GetFormattedSnapshotCode(record.code.value_or("")));
    }
    authorNametag->InitializeAsync(record);

    // Only a count of exactly 1 takes the singular word: 0 and 5 both use the plural key.
    PlayCount->SetText(Localization::Translate("UndergroundComputer/Stats/Played") + " " +
                       std::to_string(record.playCount) + " " +
                       Localization::Translate(record.playCount == 1 ? "UndergroundComputer/Stats/PlayedTime"
                                                                     : "UndergroundComputer/Stats/PlayedTimes"));
    if (!record.isPublished) {
        PublishedDate->SetText(Localization::Translate("UndergroundComputer/Stats/Unpublished"));
    } else if (record.timestamp < 1) {
        PublishedDate->SetText(Localization::Translate("UndergroundComputer/Stats/Published") + " ???");
    } else {
        // The age counts from the last list refresh, not from the present moment, so it stands
        // still between refreshes. Integer division drops the remainder: a difference of 90500
        // becomes 90.
        const int64_t age = (UndergroundComputer::lastRefreshTimestamp - record.timestamp) / 1000;
        PublishedDate->SetText(Localization::Translate("UndergroundComputer/Stats/Published") + " " +
                               UndergroundComputer::TimeToString(age));
    }
    SetVoteInfo(record.rating, record.myVote);

    // A count chosen on an earlier level, say 3, is applied to this one as well; the -1 that means
    // "none chosen yet" becomes 1.
    numPlayersSelected = lastLeaderboardNumPlayers == -1 ? 1 : lastLeaderboardNumPlayers;
    UpdateNumPlayerButtonsState();
    LoadRecords();
    ResetScroll();

    ShowLevelType(*levelTypeText, static_cast<int>(record.levelType));
    levelModsText->SetText(Localization::Translate(record.hasMods ? "UndergroundComputer/ModifiersEnabledYes"
                                                                  : "UndergroundComputer/ModifiersEnabledNo"));
    // Offered only to the level's own author. The checks for a missing and an empty id come first,
    // so the dereference is valid and two empty ids never count as a match.
    deleteButton->SetActive(record.authorId.has_value() && !record.authorId->empty() &&
                            *record.authorId == MainUserGSID());
    reportButton->SetActive(false);
}

// Besides writing the label, this changes the quick play suggestion, so merely looking at a level
// affects that mode. A number outside the three cases leaves both the label and the suggestion as
// they were.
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
            // Passes the current quick play mode back as the suggestion, since a level of this
            // type favours neither party nor challenge.
            UndergroundComputer::SuggestQuickPlayMode(UndergroundComputer::quickPlayMode);
            break;
    }
}

// Writes just the name. The quick play suggestion stays as the previously shown level left it,
// because ShowLevelType is not called here.
void FeaturedQuickInfoPane::SetArchivedLevelInfo(const FeaturedLevelData& record) {
    ShowColumns(View::Archived);
    archivedLevelText->SetText(record.name.value_or(""));
}

// The name appears at once, while the type label waits for the file lookup to call back.
void FeaturedQuickInfoPane::SetLocalSaveInfo(SnapshotEntry& localSave) {
    ShowColumns(View::Local);
    SetAdminRenameText("");
    adminDeleteEnabled = false;
    // The callback holds a Ref rather than a plain pointer, so it can notice that the pane is gone
    // and do nothing.
    Ref<FeaturedQuickInfoPane> self = this;
    // The lookup goes by the uncensored name, whereas the label further down shows SnapshotName;
    // swapping the two could search for a file under a name it does not have.
    QuickSaver::FindLocalSaveFilenameWithoutExt(localSave.UncensoredName(), [self](const std::string& filename) {
        if (!self) return;
        self->ShowLevelType(*self->localLevelTypeText,
                            static_cast<int>(QuickSaver::InferLevelTypeFromFilename(filename)));
    });
    localLevelNameText->SetText(localSave.SnapshotName());
    ResetScroll();
}

// A vote of 1 lights the arrow; every other value, such as 0 or -1, gives it the inactive colour.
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
    // Runs on showing as well as on hiding. The check matters: cancelling resets the button masks,
    // which should not happen when this pane has no delete pending.
    if (localDeleteEnabled) OnClickCancelDeleteFile();
    adminDeleteEnabled = false;
}

// Only drops the selection; the pane does not hide itself here.
void FeaturedQuickInfoPane::OnClickBack() {
    PickableBuildButton::DeselectLastSelected();
}

// ----- Every frame -----

void FeaturedQuickInfoPane::OnUpdate() {
    // The flag is the single source for the spinner: other methods set showScoreLoadingSpinner and
    // the widget follows on the next update.
    scoreLoadingSpinner->SetEnabled(showScoreLoadingSpinner);
    // Both images receive the same picture whichever view is open, since the columns decide which
    // one is visible. An image is assigned only when it differs and is switched off while there is
    // no picture, so no blank or outdated one is drawn.
    const Image picture = SelectedThumbnail();
    for (UiImage* image : {localLevelImage.Get(), onlineLevelImage.Get()}) {
        if (image->GetImage() != picture) image->SetImage(picture);
        image->SetEnabled(static_cast<bool>(picture));
    }
}

// Tries the selected entry's own thumbnail first, then the slot's cached one, and otherwise
// returns an empty image. Being called every frame, it picks up a thumbnail that finishes loading
// late without any notification.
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
    // OnUpdate gets here every frame while a slot is selected; this test keeps that down to one
    // request per selected slot.
    if (slotThumbnailFor == &slot) return;
    // Recorded before the early returns below, so a slot with no door or no level is not looked up
    // again each frame. It also lets an answer that arrives during the request itself pass the
    // guard.
    slotThumbnailFor = const_cast<PickableBuildButton*>(&slot);
    // Removes the previous slot's picture so it is not shown for this slot while the new one
    // loads.
    slotThumbnail = {};
    const UndergroundComputer* computer = PickableBuildButton::undergroundComputer.Get();
    const int index = UndergroundComputer::GetPortalIdxFromSlot(slot.ControlsLevelSlot);
    // A slot without a portal may give an index outside the list. With 4 portals only 0 to 3 pass;
    // -1 and 4 leave the thumbnail empty.
    if (!computer || index < 0 || index >= static_cast<int>(computer->slotPortals.size())) return;
    const ICustomPortal* portal = computer->slotPortals[index].AsImplemented<ICustomPortal>().Get();
    if (!portal || !portal->HeldSnapshot()) return;
    const SnapshotInfo& held = *portal->HeldSnapshot();
    // A later selection makes an answer for this one stale.
    auto guarded = [self = Ref<FeaturedQuickInfoPane>(this), asked = slotThumbnailFor](const Image& picture) {
        // If slot A is asked for and then slot B, A's late answer finds B recorded and is dropped.
        if (self && self->slotThumbnailFor == asked) self->slotThumbnail = picture;
    };
    // A level with a usable code is fetched from the cloud; otherwise its name is tried as a local
    // save, but only after passing the file name check. If neither holds, no request is made and
    // the picture stays empty.
    if (GameSparksQuery::SanitizeSnapshotCode(held.code)) {
        LevelThumbnailCache::Instance().LoadThumbnailFromCloud(held.code, guarded);
    } else if (IsSafeLevelFileName(held.snapshotName)) {
        LevelThumbnailCache::Instance().LoadLocalSaveThumbnail(held.snapshotName, guarded);
    }
}

// ----- A local save -----

void FeaturedQuickInfoPane::OnClickDeleteFile() {
    // Arms the confirmation and deletes nothing. Until the masks are reset, only the yes and no
    // buttons can be picked, so the selection cannot change under the question.
    localDeleteEnabled = true;
    PickableButton::AllowOnlyButtons({localDeleteYes.Get(), localDeleteNo.Get()});
}

// Undoes both steps of OnClickDeleteFile; clearing the flag alone would leave all other buttons
// blocked.
void FeaturedQuickInfoPane::OnClickCancelDeleteFile() {
    localDeleteEnabled = false;
    PickableButton::ResetMasks();
}

void FeaturedQuickInfoPane::ActivateLocalLevelRenameField(std::function<void(const std::string&)> onEndEdit,
                                                          PickableBuildButton& /*button*/, PickCursor* /*pickCursor*/) {
    // The field is made interactable before the controller locks input to it. The caller's
    // callback receives the result, so the pane itself renames nothing.
    localLevelNameText->interactable = true;
    Controller::LockInputField(*localLevelNameText, std::move(onEndEdit), true);
}

}  // namespace brambleton
