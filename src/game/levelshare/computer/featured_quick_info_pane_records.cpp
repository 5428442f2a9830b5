// The challenge's best times in the pane: the two boards, with and without every coin, for the chosen number of
// players, and who cleared the level first.
#include <algorithm>

#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/featured_quick_info_pane.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/menus/buttons/small_buttons.h"
#include "game/menus/widgets/highscore_display_entry.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/records/challenge_time_data.h"
#include "game/online/backend/session/game_sparks_manager.h"

namespace brambleton {
namespace {

// Shown in the board rows until an answer comes, and afterwards in the ranks that the answer
// leaves open.
const std::string NoTime = "--:--.--";

// Empty when there is no back end. RecordHasMainUser counts an empty id as no match, so the ranked
// rows then keep their normal colour.
std::string MainUserGSID() {
    const GameSparksManager* backEnd = GameSparksManager::Instance();
    return backEnd ? backEnd->MainUserGSID() : "";
}

}  // namespace

// The choice is remembered on each click, but the boards are fetched again only when the number
// differs from the one shown. The buttons are recoloured either way.
void FeaturedQuickInfoPane::OnClickNumPlayersButton(int num) {
    lastLeaderboardNumPlayers = num;
    if (num != numPlayersSelected) {
        numPlayersSelected = num;
        LoadRecords();
    }
    UpdateNumPlayerButtonsState();
}

void FeaturedQuickInfoPane::UpdateNumPlayerButtonsState() {
    for (size_t i = 0; i < numPlayersButtons.size(); ++i) {
        if (!numPlayersButtons[i] || !numPlayersButtons[i]->buttonText) continue;
        // Buttons count from zero and players from one: with numPlayersSelected at 2, the button
        // at index 1 gets the active colour.
        numPlayersButtons[i]->buttonText->color =
            numPlayersSelected == static_cast<int>(i) + 1 ? activeLabelColor : dimmedLabelColor;
    }
}

// Asks for the times of the selected entry, which OnRecordsAnswer then shows. Without a selected
// entry or a back end it returns before the boards are cleared, so they keep what they show.
void FeaturedQuickInfoPane::LoadRecords() {
    PickableBuildButton* selected = PickableBuildButton::SelectedEntry.Get();
    SnapshotEntry* entry = selected ? selected->Find<SnapshotEntry>() : nullptr;
    if (!entry) return;
    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!backEnd) return;
    HideAllRankings();
    showScoreLoadingSpinner = true;
    // Kept so that OnRecordsAnswer can tell whether the selection is still the one that the
    // request was made for.
    recordsRequestedFor = selected;
    recordsQuery = backEnd->CreateQuery(false);
    // Connected before the request is sent, so that an answer cannot arrive without a listener.
    recordsQuery->FinishListeners.Connect(*this, [this](GameSparksQuery& query) { OnRecordsAnswer(query); });
    recordsQuery->GetChallengeTimes(entry->Code().value_or(""), numPlayersSelected, 0, RankingRows);
}

// Resets rather than hides: both boards get placeholder rows for ranks 1 to RankingRows, and the
// first clear and own best rows are blanked. No time of the level shown before remains while a
// request runs or after it fails.
void FeaturedQuickInfoPane::HideAllRankings() {
    firstClearHighScoreDisplayEntry->Initialize(0, "", dimmedLabelColor, std::nullopt, true);
    for (Object* parent : {noCoinsScoresContainer.Get(), allCoinsScoresContainer.Get()}) {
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
    // Switched off ahead of the error check, so that a failed query ends the spinner too. The
    // placeholder rows then stay.
    showScoreLoadingSpinner = false;
    if (query.HasError()) return Log::Error("Error with query: {}", query.Error());

    // Stands in for a list that the answer lacks, so that a missing board is handled like an empty
    // one.
    static const std::vector<ChallengeTimeData> none;
    const auto* noCoins = query.GetResultData<std::vector<ChallengeTimeData>>("recordsNoCoins");
    const auto* allCoins = query.GetResultData<std::vector<ChallengeTimeData>>("recordsAllCoins");
    PopulateScoreEntries(noCoins ? *noCoins : none, query.GetResultData<ChallengeTimeData>("personalRecordNoCoins"),
                         *noCoinsScoresSection, *noCoinsScoresContainer, *noCoinsHighscoreDisplayEntry);
    PopulateScoreEntries(allCoins ? *allCoins : none, query.GetResultData<ChallengeTimeData>("personalRecordAllCoins"),
                         *allCoinsScoresSection, *allCoinsScoresContainer, *allCoinsHighscoreDisplayEntry);
    // Has to follow PopulateScoreEntries, which can switch a section on but not off. A level
    // without times for all coins loses that whole board.
    allCoinsScoresSection->SetActive(allCoins && !allCoins->empty());
    FillFirstClear(query);
}

// Needs both names and ids; if either is missing, the row stays as HideAllRankings left it.
// Platforms are optional and fall back to an empty list.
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

// The test for an empty id keeps a player who is not signed in from matching a record that holds
// an empty id.
bool FeaturedQuickInfoPane::RecordHasMainUser(const std::vector<std::string>& playerIds) const {
    const std::string me = MainUserGSID();
    return !me.empty() && std::ranges::find(playerIds, me) != playerIds.end();
}

// Replaces the placeholder rows of one board with the answer's records. An empty list leaves the
// board's rows and its section untouched.
void FeaturedQuickInfoPane::PopulateScoreEntries(const std::vector<ChallengeTimeData>& records,
                                                 const ChallengeTimeData* ownRecord, Object& section, Object& rowParent,
                                                 HighscoreDisplayEntry& ownBestRow) {
    if (!records.empty()) {
        section.SetActive(true);
        for (const Ref<Object>& child : rowParent.Children()) child->DestroyNow();
        for (int i = 0; i < RankingRows; ++i) {
            Ref<HighscoreDisplayEntry> row = highScoreDisplayEntryTemplate.Instantiate({.parent = &rowParent});
            // Ranks past the end of the list get placeholders, so the board keeps its height. With
            // three records, rank 4 and those after it show no time; records beyond RankingRows
            // are not shown.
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
    // The player's own time appears only beside a board that has records. It is highlighted
    // without comparing ids, as the record is already the player's.
    if (ownRecord && !records.empty()) {
        ownBestRow.Initialize(0, HighscoreDisplayEntry::GetTimeString(ownRecord->time), highlightedScoreColor,
                              UserInfoPopup::GetUserListFromChallengeTimeData(*ownRecord), true);
    } else {
        ownBestRow.Initialize(0, NoTime, activeLabelColor, std::nullopt, true);
    }
}

}  // namespace brambleton
