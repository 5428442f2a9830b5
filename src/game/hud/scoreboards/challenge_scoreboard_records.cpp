/*
 * Sends a run's time to the back end and fills the board from the answer. UploadRoundTime gathers
 * the sorted player ids and either submits the time or, without a connection, shows an error and
 * hands a run that counts to ChallengeTimeCache. The answer reaches OnRoundTimeAnswered, which
 * works out the group's places and records, fills the host's board and relays the same data as
 * JSON. A client takes that data in OnReceiveLeaderboardDataFromHost, and both sides end in
 * PopulateScoreboard. The record found there waits in TriggerNewRecordAnimation for the end of the
 * tally.
 */
#include <algorithm>

#include "engine/assets/localization.h"
#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_text.h"
#include "game/core/stages/round_control.h"
#include "game/core/state/game_state.h"
#include "game/core/types/played_snapshot_info.h"
#include "game/hud/scoreboards/challenge_scoreboard.h"
#include "game/levelshare/players/user_info_popup.h"
#include "game/menus/widgets/highscore_display_entry.h"
#include "game/net/lobby_manager.h"
#include "game/online/backend/challenge_time_cache.h"
#include "game/online/backend/records/challenge_time_data.h"
#include "game/online/backend/session/game_sparks_manager.h"

namespace brambleton {
namespace {

constexpr std::string_view NoTime = "--:--.--";

// Takes a whole object on or off through one of its components, whereas SetEnabled elsewhere
// switches the component alone.
void SetShown(Component* component, bool shown) {
    if (component) component->GetObject().SetActive(shown);
}

void SetShown(Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Without a session there is no other host, so a player alone counts as one and may submit.
bool IsHostOfTheSession() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    return !session || session->IsHost();
}

/// The group's row in a list, or -1.
int IndexOfGroup(const std::vector<ChallengeTimeData>& list, const std::vector<std::string>& playerIds) {
    // An empty id list matches no row, so it gives -1, and the first match wins if there are
    // several.
    for (size_t i = 0; i < list.size(); ++i) {
        if (ChallengeScoreboard::ComparePlayerIDs(playerIds, list[i].playerIds)) return static_cast<int>(i);
    }
    return -1;
}

// The defaults mean no record: NONE keeps the tally from playing an animation, and the term
// "Empty" is the one ShowRecordTerm gets whenever there is nothing to announce.
struct RecordBanner {
    ChallengeScoreboard::NewRecordType type = ChallengeScoreboard::NewRecordType::NONE;
    std::string term = "Empty";
};

/// Which banner the four flags call for; a single player's bests are personal, a group's are the group's.
RecordBanner BannerFor(const LeaderboardMetadata& metadata, bool group) {
    using enum ChallengeScoreboard::NewRecordType;
    // The terms are put together from parts: for a group with both bests, prefix, "GroupBest" and
    // "Both" give "Scoreboard/Challenge/RecordType/GroupBestBoth". The type stays PERSONALBESTBOTH
    // for a group too, so a group shares the sounds of a single player.
    const std::string prefix = "Scoreboard/Challenge/RecordType/";
    const std::string own = prefix + (group ? "GroupBest" : "PersonalBest");
    const bool fastest = metadata.newPersonalBestNoCoins;
    const bool allCoins = metadata.newPersonalBestAllCoins;
    const bool firstFastest = metadata.newWorldRecordNoCoins;
    const bool firstAllCoins = metadata.newWorldRecordAllCoins;
    // A world record outranks a personal best. If both times are new bests but only the plain one
    // is in first place, the banner is WORLDRECORDFASTEST and the coin best goes unnamed. The
    // world flags are looked at only beneath their own best flag, which loses nothing, as
    // OnRoundTimeAnswered sets neither without it.
    if (fastest && allCoins) {
        if (firstFastest && firstAllCoins) return {WORLDRECORDBOTH, prefix + "WorldRecordBoth"};
        if (firstFastest) return {WORLDRECORDFASTEST, prefix + "WorldRecordFastest"};
        if (firstAllCoins) return {WORLDRECORDALLCOIN, prefix + "WorldRecordAllCoin"};
        return {PERSONALBESTBOTH, own + "Both"};
    }
    if (fastest) {
        return firstFastest ? RecordBanner{WORLDRECORDFASTEST, prefix + "WorldRecordFastest"}
                            : RecordBanner{PERSONALBESTFASTEST, own + "Fastest"};
    }
    if (allCoins) {
        return firstAllCoins ? RecordBanner{WORLDRECORDALLCOIN, prefix + "WorldRecordAllCoin"}
                             : RecordBanner{PERSONALBESTALLCOIN, own + "AllCoin"};
    }
    return {};
}

}  // namespace

bool ChallengeScoreboard::ComparePlayerIDs(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // An empty list equals nothing, not even another empty one, so a run whose ids could not be
    // collected is not taken for a row without ids. The size test also keeps std::equal from
    // reading past the end of b.
    if (a.empty() || b.empty() || b.size() < a.size()) return false;
    return std::equal(a.begin(), a.end(), b.begin());
}

// Gives the ids of the present slots, or an empty list when a round control exists and this side
// lacks authority over it. With no round control at all the ids are collected as usual.
std::vector<std::string> ChallengeScoreboard::CollectPlayerIds() const {
    const Ref<IRoundControl> control = challengeController;
    if (control && !control->HasAuthority()) {
        Log::Warning("CollectPlayerIds called on client. Only the host stores player IDs.");
        return {};
    }
    std::vector<std::string> ids;
    for (const ChallengePlayer& slot : players) {
        if (slot.Present()) ids.push_back(slot.GSID);
    }
    // ComparePlayerIDs goes position by position, so the order must not depend on who sits in
    // which slot: players "b" and "a" give "a", "b" either way round.
    std::ranges::sort(ids);
    return ids;
}

// Entry point for a finished run. The time is the group's average, and noUpdate marks a run that
// did not succeed, which still asks for the leaderboard.
void ChallengeScoreboard::UploadRoundTime(float averageTime, bool noUpdate) {
    const std::string& code = GameState::GetInstance().currentSnapshotInfo.snapshotCode;
    // A level without a code has no leaderboard to ask for, so nothing is sent, shown or cached.
    if (code.empty()) return;
    // A level with no coins would otherwise count as fully collected, 0 being equal to 0.
    const bool allCoins = TotalCoins != 0 && TotalCoins == static_cast<float>(CountCoins());
    const std::vector<std::string> ids = CollectPlayerIds();
    // The flags of the last run go first, or closing the report dialog could bring back an error
    // that no longer holds.
    showingConnectionFailed = showingGenericError = false;
    const GameSparksManager* backEnd = GameSparksManager::Instance();
    if (backEnd && backEnd->Connected()) return uploadRoundTime(ids, averageTime, allCoins, noUpdate);

    ShowLeaderboardError(true);
    // A run that did not count is only asked about, never kept for later.
    if (!noUpdate) ChallengeTimeCache::Instance().PostDeferredChallengeTime(code, ids, averageTime, allCoins);
}

void ChallengeScoreboard::uploadRoundTime(const std::vector<std::string>& playerIds, float averageTime, bool allCoins,
                                          bool noUpdate) {
    GameSparksManager* backEnd = GameSparksManager::Instance();
    // A client stops here, since the host submits once for the whole group and passes the answer
    // on.
    if (!IsHostOfTheSession() || !backEnd) return;
    SetShown(connectionFailedText, false);
    SetShown(genericErrorText, false);
    ShowLoadingIndicator(true);
    submitQuery = backEnd->CreateQuery(false);
    // The listener keeps its own copy of what was sent. By the time the answer comes the current
    // level may be another, and a failed time must be cached under the code it was run on.
    const Submission sent{.code = GameState::GetInstance().currentSnapshotInfo.snapshotCode,
                          .playerIds = playerIds,
                          .time = averageTime,
                          .allCoins = allCoins,
                          .noUpdate = noUpdate};
    submitQuery->FinishListeners.Connect(*this,
                                         [this, sent](GameSparksQuery& query) { OnRoundTimeAnswered(query, sent); });
    submitQuery->SubmitChallengeTime(sent.code, playerIds, averageTime, allCoins, noUpdate);
}

// Handles both outcomes of a submission. On an error the board shows the generic text and the
// function ends, so nothing is relayed to the clients.
void ChallengeScoreboard::OnRoundTimeAnswered(const GameSparksQuery& query, const Submission& sent) {
    if (query.HasError()) {
        Log::Warning("Error with leaderboard stuff: {}", query.Error());
        ShowLeaderboardError(false);
        // The session may think itself signed in while the back end is away; the time is kept for later all the same.
        if (!sent.noUpdate) {
            ChallengeTimeCache::Instance().PostDeferredChallengeTime(sent.code, sent.playerIds, sent.time,
                                                                     sent.allCoins);
        }
        return;
    }
    const std::vector<std::string>& playerIds = sent.playerIds;
    // Stands in for a list the answer lacks. Being static, it can be bound by reference below
    // without copying either list, and an empty list simply gives rows without times.
    static const std::vector<ChallengeTimeData> none;
    const auto* noCoins = query.GetResultData<std::vector<ChallengeTimeData>>("recordsNoCoins");
    const auto* allCoins = query.GetResultData<std::vector<ChallengeTimeData>>("recordsAllCoins");
    const std::vector<ChallengeTimeData>& noCoinsList = noCoins ? *noCoins : none;
    const std::vector<ChallengeTimeData>& allCoinsList = allCoins ? *allCoins : none;

    LeaderboardMetadata metadata;
    metadata.personalBestNoCoins = query.GetResultDataFloat("bestNoCoins", 0);
    metadata.personalBestAllCoins = query.GetResultDataFloat("bestAllCoins", 0);
    metadata.newPersonalBestNoCoins = query.GetResultDataBool("newBestNoCoins", false);
    metadata.newPersonalBestAllCoins = query.GetResultDataBool("newBestAllCoins", false);
    // First place is a record only when this run put the group there.
    metadata.scoreIndexNoCoins = IndexOfGroup(noCoinsList, playerIds);
    // A group at index 0 with its old time gets no record, and one with a new best at index 2 gets
    // a personal best only. An index of -1, for a group outside the list, fails the test as well.
    metadata.newWorldRecordNoCoins = metadata.scoreIndexNoCoins == 0 && metadata.newPersonalBestNoCoins;
    metadata.scoreIndexAllCoins = IndexOfGroup(allCoinsList, playerIds);
    metadata.newWorldRecordAllCoins = metadata.scoreIndexAllCoins == 0 && metadata.newPersonalBestAllCoins;

    PopulateScoreboard(noCoinsList, allCoinsList, metadata);
    // The clients get the host's finished metadata and not just the lists, because the places were
    // found with player ids, which only the host stores.
    if (const Ref<ILeaderboardRelay> relay = challengeController.AsImplemented<ILeaderboardRelay>()) {
        relay->CallRpcPassLeaderboardData(ChallengeTimeData::GetJsonFromList(noCoinsList),
                                          ChallengeTimeData::GetJsonFromList(allCoinsList), metadata.ToJsonString());
    }
}

/// The board says why there is no leaderboard: the back end could not be reached, or it answered with an error.
void ChallengeScoreboard::ShowLeaderboardError(bool connectionFailed) {
    SetShown(connectionFailedText, connectionFailed);
    SetShown(genericErrorText, !connectionFailed);
    ShowLoadingIndicator(false);
    // Rows of an earlier run must not stand beside the error, so the panel is taken off until
    // PopulateScoreboard shows it again.
    leaderboardContainer->SetActive(false);
    // The flags repeat what the texts show because ShowReportDialog hides the texts and has to
    // know which one to bring back.
    showingConnectionFailed = connectionFailed;
    showingGenericError = !connectionFailed;
}

// Client side of the relay. It checks all three parts before touching the board, so one that fails
// to parse leaves no half-filled leaderboard.
void ChallengeScoreboard::OnReceiveLeaderboardDataFromHost(const std::string& noCoinsListJson,
                                                           const std::string& allCoinsListJson,
                                                           const std::string& metadataJson) {
    // ShowNewResult sets the flag on clients and clears it on the host. Data is therefore taken
    // once a run, and a second message, or one that reaches the host, is dropped.
    if (!waitingForHostData) return;
    waitingForHostData = false;
    const std::optional<std::vector<ChallengeTimeData>> noCoins =
        ChallengeTimeData::CreateListFromJson(noCoinsListJson);
    const std::optional<std::vector<ChallengeTimeData>> allCoins =
        ChallengeTimeData::CreateListFromJson(allCoinsListJson);
    std::string why;
    const std::optional<LeaderboardMetadata> metadata = LeaderboardMetadata::FromJsonString(metadataJson, &why);
    if (!noCoins || !allCoins || !metadata) {
        // The reason is filled in for the metadata alone, so a list that failed to parse needs
        // this general text.
        if (why.empty()) why = "Some of the leaderboard data parsed to null";
        Log::Error(
            "Error while parsing leaderboard data from host: {}\nat ChallengeScoreboard::"
            "OnReceiveLeaderboardDataFromHost",
            why);
        return;
    }
    PopulateScoreboard(*noCoins, *allCoins, *metadata);
}

// Common end of the host's and the client's path. It makes the panel active, but its opacity is
// left to FadeInLeaderboard, so the rows become visible only after the tally.
void ChallengeScoreboard::PopulateScoreboard(const std::vector<ChallengeTimeData>& noCoinsList,
                                             const std::vector<ChallengeTimeData>& allCoinsList,
                                             const LeaderboardMetadata& metadata) {
    ShowLoadingIndicator(false);
    leaderboardContainer->SetActive(true);
    SetShown(fastestTimesAllCoinsContainer, TotalCoins != 0);
    PopulateScores(fastestTimeEntries, noCoinsList, metadata.newPersonalBestNoCoins, metadata.scoreIndexNoCoins);
    PopulateScores(fastestTimeAllCoinsEntries, allCoinsList, metadata.newPersonalBestAllCoins,
                   metadata.scoreIndexAllCoins);
    SetBestTimes(metadata.personalBestNoCoins, metadata.personalBestAllCoins);
    SetWorldRecord(metadata);
}

// Goes by the rows on the board and not by the list: a list longer than the board is cut off, and
// a shorter one leaves rows with a rank but no time. With 10 rows and 3 times, ranks 4 to 10 show
// dashes.
void ChallengeScoreboard::PopulateScores(const std::vector<Ref<HighscoreDisplayEntry>>& timeEntries,
                                         const std::vector<ChallengeTimeData>& timesList, bool newPersonalBest,
                                         int personalScoreIndex) const {
    for (size_t i = 0; i < timeEntries.size(); ++i) {
        HighscoreDisplayEntry* row = timeEntries[i];
        if (!row) continue;
        const int rank = static_cast<int>(i) + 1;
        if (i >= timesList.size()) {
            row->Initialize(rank, std::string(NoTime), OtherPeopleColor, std::nullopt, false);
            continue;
        }
        Color color = OtherPeopleColor;
        // The index is compared as an int because -1, for a group not in the list, would turn into
        // a huge number as size_t. As it is, -1 matches no row.
        if (static_cast<int>(i) == personalScoreIndex) {
            // The group's own row has three colours: an old time gets SelfHighlightColor, a new
            // best in first place NewRecordColor, and a new best further down
            // NewPersonalBestColor.
            color = !newPersonalBest ? SelfHighlightColor : i == 0 ? NewRecordColor : NewPersonalBestColor;
        }
        const ChallengeTimeData& entry = timesList[i];
        row->Initialize(rank, HighscoreDisplayEntry::GetTimeString(entry.time), color,
                        UserInfoPopup::GetUserListFromChallengeTimeData(entry), false);
    }
}

void ChallengeScoreboard::SetWorldRecord(const LeaderboardMetadata& metadata) {
    // Everything is put back to the state without a record first, since the lines below change
    // only what this run has earned.
    ShowRecordTerm("Empty");
    BestTimeText->color = SelfHighlightColor;
    BestTimeWithCoinsText->color = SelfHighlightColor;
    TriggerNewRecordAnimation = NewRecordType::NONE;

    // More than one present player makes it a group, which changes the wording of the banner but
    // not its type.
    const RecordBanner banner = BannerFor(metadata, PresentCount() > 1);
    using enum NewRecordType;
    const bool fastestIsFirst = banner.type == WORLDRECORDBOTH || banner.type == WORLDRECORDFASTEST;
    const bool allCoinsIsFirst = banner.type == WORLDRECORDBOTH || banner.type == WORLDRECORDALLCOIN;
    // Each time label is coloured by its own list. With both bests new and only the coin time
    // first, the coin label gets NewRecordColor and the plain one NewPersonalBestColor.
    if (metadata.newPersonalBestNoCoins) BestTimeText->color = fastestIsFirst ? NewRecordColor : NewPersonalBestColor;
    if (metadata.newPersonalBestAllCoins) {
        BestTimeWithCoinsText->color = allCoinsIsFirst ? NewRecordColor : NewPersonalBestColor;
    }
    // A new best of one list alone does not colour the banner; a world record or both bests do.
    if (fastestIsFirst || allCoinsIsFirst) {
        NewRecordText->color = NewRecordColor;
    } else if (banner.type == PERSONALBESTBOTH || banner.type == PERSONALBESTALLCOIN) {
        NewRecordText->color = NewPersonalBestColor;
    }
    // Read by showResult when the clock has run out, which then enables the text, plays the sound
    // and sets this back to NONE.
    TriggerNewRecordAnimation = banner.type;
    ShowRecordTerm(banner.term);
    // The tally brings the banner in at its end.
    if (NewRecordText->Text() != Localization::Translate("Empty")) NewRecordText->SetEnabled(false);
}

void ChallengeScoreboard::ShowRecordTerm(const std::string& term) {
    // If the label has a LocalizedText, the term goes to that component, which owns the
    // translation. Otherwise the translated words are written straight into the label.
    if (LocalizedText* localized = NewRecordText->GetObject().Find<LocalizedText>()) {
        localized->SetTerm(term);
    } else {
        NewRecordText->SetText(Localization::Translate(term));
    }
}

}  // namespace brambleton
