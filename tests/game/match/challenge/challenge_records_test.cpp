/*
 * Exercises the challenge leaderboard in two layers: the JSON texts that carry times and metadata
 * between peers, and the result board that shows them. The text tests need no scene; they write a
 * value, read it back and feed in damaged variants. The board tests share a fixture that
 * instantiates the scoreboard alone, outside a match, and drive it by hand: set end times, call
 * ShowNewResult, then Show, and wait until DrawingScore is over before looking at labels. Metadata
 * may reach the board through PopulateScoreboard, SetWorldRecord or the host's texts, and whether
 * it comes before or after the tally's end decides when a record is played.
 */
#include <fmt/format.h>

#include <limits>

#include "engine/audio/sound_recorder.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"
#include "game/core/state/game_state.h"
#include "game/hud/scoreboards/challenge_scoreboard.h"
#include "game/hud/scoreboards/leaderboard_metadata.h"
#include "game/menus/widgets/highscore_display_entry.h"
#include "game/online/backend/records/challenge_time_data.h"
#include "support/expected_log.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

using Record = ChallengeScoreboard::NewRecordType;

// The two lists are independent: a case may give ids without names, as the second entry of the
// first test does. Platform ids are made here, one for each player id, so that those two lists
// stay the same length.
ChallengeTimeData Entry(float time, std::vector<std::string> ids, std::vector<std::string> names) {
    ChallengeTimeData entry{.time = time, .playerNames = std::move(names), .playerIds = std::move(ids)};
    // Counts entry.playerIds and not ids, which has already been moved from.
    for (size_t i = 0; i < entry.playerIds.size(); ++i) entry.platformIds.push_back(GSData::FromJson(R"({"gp":"g7"})"));
    return entry;
}

TEST(LeaderboardTexts, ListsAndMetadataReachTheClientAsTheHostHadThem) {
    // 25.5 and 28 have exact binary forms, so the times can be compared with EXPECT_EQ after a
    // trip through text. The second entry has no names, to see that an empty list comes back
    // empty.
    const std::vector<ChallengeTimeData> list = {Entry(25.5f, {"a7", "b1"}, {"Wren", "Moss"}), Entry(28, {"c3"}, {})};
    const std::string text = ChallengeTimeData::GetJsonFromList(list);
    // The 40 characters end just inside the name of the third member. They pin time first, then
    // playerIds with the ids in the given order, without fixing the rest of the text.
    EXPECT_EQ(text.substr(0, 40), R"([{"time":25.5,"playerIds":["a7","b1"],"p)") << "members in their order";
    const std::optional<std::vector<ChallengeTimeData>> read = ChallengeTimeData::CreateListFromJson(text);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].time, 25.5f);
    EXPECT_EQ((*read)[0].playerIds, list[0].playerIds);
    EXPECT_EQ((*read)[0].playerNames, list[0].playerNames);
    ASSERT_EQ((*read)[0].platformIds.size(), 2u);
    EXPECT_EQ((*read)[0].platformIds[1].GetString("gp"), "g7");
    EXPECT_TRUE((*read)[1].playerNames.empty());

    // The two members left out, newPersonalBestAllCoins and newWorldRecordAllCoins, keep their
    // defaults. The text below must still spell them out as false, since a reader refuses metadata
    // that lacks a flag.
    LeaderboardMetadata metadata{.newPersonalBestNoCoins = true,
                                 .personalBestNoCoins = 25.5f,
                                 .personalBestAllCoins = 0,
                                 .newWorldRecordNoCoins = true,
                                 .scoreIndexNoCoins = 0,
                                 .scoreIndexAllCoins = -1};
    const std::string metadataText = metadata.ToJsonString();
    EXPECT_EQ(metadataText,
              R"({"newPersonalBestNoCoins":true,"newPersonalBestAllCoins":false,"personalBestNoCoins":25.5,)"
              R"("personalBestAllCoins":0,"newWorldRecordNoCoins":true,"newWorldRecordAllCoins":false,)"
              R"("scoreIndexNoCoins":0,"scoreIndexAllCoins":-1})");
    const std::optional<LeaderboardMetadata> back = LeaderboardMetadata::FromJsonString(metadataText);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->newWorldRecordNoCoins);
    EXPECT_EQ(back->personalBestNoCoins, 25.5f);
    EXPECT_EQ(back->scoreIndexAllCoins, -1);
}

TEST(LeaderboardTexts, WhatIsNoListOrWhoseFlagsAreNoBooleansIsRefused) {
    const ExpectedLog refused("Exception while converting JSON to GS data list: ", ExpectedLog::Need::Maybe);
    // Besides text that is cut short, this has valid JSON that is no array, and arrays with an
    // element that is no object. In the case that starts with a good entry, the one bad element
    // after it refuses the whole list; no partial list comes back.
    for (const char* list : {"", "null", "{}", "[1]", R"([{"time":1},"x"])", "[{"}) {
        EXPECT_FALSE(ChallengeTimeData::CreateListFromJson(list)) << list;
    }
    // An empty array is a valid list with nothing in it, which differs from a refusal: the
    // optional holds a value of size 0.
    EXPECT_EQ(ChallengeTimeData::CreateListFromJson("[]")->size(), 0u);

    // Each case below spoils one place in this valid default text, so a refusal can be put down to
    // that place alone.
    const std::string good = LeaderboardMetadata{}.ToJsonString();
    // In turn: a number where a boolean belongs, a missing member, a number in quotes, an index
    // with a fraction, and an index that is whole but far beyond a 32-bit integer.
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"\"newWorldRecordAllCoins\":false", "\"newWorldRecordAllCoins\":0"},
             {"\"newPersonalBestNoCoins\":false,", ""},
             {"\"personalBestAllCoins\":0", "\"personalBestAllCoins\":\"0\""},
             {"\"scoreIndexNoCoins\":-1", "\"scoreIndexNoCoins\":1.5"},
             {"\"scoreIndexNoCoins\":-1", "\"scoreIndexNoCoins\":1e12"}}) {
        std::string bad = good;
        // The text to replace must occur in the default JSON exactly as written. If a member is
        // renamed or its default changes, find returns npos and replace throws std::out_of_range
        // instead of testing anything.
        bad.replace(bad.find(from), from.size(), to);
        std::string why;
        EXPECT_FALSE(LeaderboardMetadata::FromJsonString(bad, &why)) << bad;
        // A refusal must also say why. The reason is optional for the caller, as the last check of
        // this test leaves it out.
        EXPECT_FALSE(why.empty());
    }
    EXPECT_FALSE(LeaderboardMetadata::FromJsonString("[]"));
}

TEST(LeaderboardTexts, AGroupMatchesOnlyWithTheSameIdsInTheSameOrder) {
    struct Case {
        std::vector<std::string> a, b;
        bool same;
    };
    // The two arguments are not interchangeable. {"a7"} against {"a7","b1"} matches, while
    // {"a7","b1"} against {"a7"} does not, so swapping them at a call changes the answer. An empty
    // list on either side does not match a list with an id in it.
    for (const Case& test : std::vector<Case>{{{"a7", "b1"}, {"a7", "b1"}, true},
                                              {{"a7", "b1"}, {"b1", "a7"}, false},
                                              {{"a7", "b1"}, {"a7"}, false},
                                              {{"a7"}, {"a7", "b1"}, true},
                                              {{}, {"a7"}, false},
                                              {{"a7"}, {}, false}}) {
        EXPECT_EQ(ChallengeScoreboard::ComparePlayerIDs(test.a, test.b), test.same)
            << test.a.size() << " against " << test.b.size();
    }
}

// Runs the board without a match behind it, so the tests play the part of the match control and
// set players, times and results themselves.
class ChallengeRecordsTest : public Playtest {
protected:
    void SetUp() override {
        StartIn("MainMenu");
        board = Template<ChallengeScoreboard>("hud/challenge_scoreboard").Instantiate();
        RunFrames();
        // A level with coins has the second list, AllCoins, on its board; a test that wants it
        // gone sets this to 0 and populates again.
        board->TotalCoins = 4;
        // Zero means that there is no best yet, not an unbeatable time: the test of pairs starts
        // from here and still ends with a best of 20.
        board->SetBestTimes(0, 0);
        board->ResetRound();
        board->SetPlayerCharacter(1, Animals::FOX);
        board->SetPlayerGSID(1, "b1");
    }
    // GameState is a singleton that outlives the test. A level code left in it would reach the
    // next test, and the pair test, for one, relies on having none.
    void TearDown() override { GameState::GetInstance().currentSnapshotInfo = {}; }

    void AddSecondPlayer() {
        // The second player takes slot 3 but has the id that sorts first, so slot order and id
        // order differ: b1 then a7 by slot, a7 then b1 when sorted.
        board->SetPlayerCharacter(3, Animals::HORSE);
        board->SetPlayerGSID(3, "a7");
    }

    /// A failed run of `seconds` on a level with a code. There is no back end here to ask, and a failed run is not
    /// kept for later.
    void ShowFailedRun(float seconds) {
        GameState::GetInstance().currentSnapshotInfo.snapshotCode = "AB12CD34";
        board->SetPlayerEndTime(1, seconds);
        board->SetPlayerAlive(1, false);
        // The first argument is the time of the slowest player and the second the sum of all. They
        // are equal for one player; the pair test passes 24 and 44 for runs of 20 and 24.
        board->ShowNewResult(seconds, seconds);
        board->Show(true);
    }

    // The path is taken from the board's own object and must lead to an object with a Label, as
    // both lookups are dereferenced at once.
    Label& LabelAt(std::string_view path) const { return *board->GetObject().FindChild(path)->Find<Label>(); }
    // The list is "Fastest" or "AllCoins". Rows count from 1 here, while the score indices in the
    // metadata count from 0.
    std::string Row(std::string_view list, int row, std::string_view part) const {
        return LabelAt(fmt::format("Sheet/Leaderboard/Board/{}/Row{}/{}", list, row, part)).Text();
    }
    Color RowColor(std::string_view list, int row) const {
        return LabelAt(fmt::format("Sheet/Leaderboard/Board/{}/Row{}/Time", list, row)).color;
    }

    Ref<ChallengeScoreboard> board;
};

TEST_F(ChallengeRecordsTest, TheGroupsIdsGoUpSortedWhicheverSlotsTheyHold) {
    AddSecondPlayer();
    // Sorting gives a group the same list whichever slots its players hold. The comparison of
    // groups depends on it, since {"a7","b1"} and {"b1","a7"} do not match there.
    EXPECT_EQ(board->CollectPlayerIds(), (std::vector<std::string>{"a7", "b1"}));
}

TEST_F(ChallengeRecordsTest, RowsShowTheListsAndTheGroupsOwnRowStandsOut) {
    const std::vector<ChallengeTimeData> fastest = {Entry(20, {"c3"}, {"Reed"}), Entry(25, {"b1"}, {"Fox"})};
    const std::vector<ChallengeTimeData> everyCoin = {Entry(31, {"b1"}, {"Fox"})};
    board->Show(true);
    ASSERT_TRUE(WaitUntil([&] { return board->IsActuallyVisible(); }));
    // The indices point at the group's own entries: 1 is the second entry of the fastest list and
    // so Row2, 0 is the first entry of the other list and so Row1. Both bests are new, but the
    // world record is for the coin list alone.
    board->PopulateScoreboard(fastest, everyCoin,
                              {.newPersonalBestNoCoins = true,
                               .newPersonalBestAllCoins = true,
                               .personalBestNoCoins = 25,
                               .personalBestAllCoins = 31,
                               .newWorldRecordAllCoins = true,
                               .scoreIndexNoCoins = 1,
                               .scoreIndexAllCoins = 0});
    RunFrames(2);
    EXPECT_TRUE(board->GetObject().FindChild("Sheet/Leaderboard/Board")->IsActive());
    EXPECT_TRUE(board->GetObject().FindChild("Sheet/Leaderboard/Board/AllCoins")->IsActive()) << "the level has coins";
    EXPECT_EQ(Row("Fastest", 1, "Time"), "00:20.00");
    EXPECT_EQ(Row("Fastest", 2, "Time"), "00:25.00");
    // A row beyond the end of its list shows dashes. The fastest list has two entries, so its
    // third row is the first without a time.
    EXPECT_EQ(Row("Fastest", 3, "Time"), "--:--.--");
    EXPECT_EQ(Row("AllCoins", 1, "Time"), "00:31.00");
    EXPECT_EQ(Row("AllCoins", 2, "Time"), "--:--.--");
    // Row 1 belongs to another group and gives the plain colour that the rows below are compared
    // with.
    const Color other = RowColor("Fastest", 1);
    const Color secondBest = RowColor("Fastest", 2);
    EXPECT_NE(secondBest, other) << "a new best of the group's own, below the first";
    EXPECT_NE(RowColor("AllCoins", 1), secondBest) << "a new best that stands first";
    EXPECT_EQ(RowColor("Fastest", 3), other);
    EXPECT_EQ(LabelAt("Sheet/Result/Best/Time").Text(), "00:25.00");
    EXPECT_EQ(LabelAt("Sheet/Result/BestCoins/Time").Text(), "00:31.00");
    // Two new personal bests and one world record: the world record decides, so the result is not
    // PERSONALBESTBOTH.
    EXPECT_EQ(board->TriggerNewRecordAnimation, Record::WORLDRECORDALLCOIN);
    RunSeconds(1);
    ScreenshotAtBothSizes("challenge_leaderboard_with_every_coin");

    // The same list again, now without coins or new bests. The coin list must go, the record of
    // the first call must be replaced by NONE, and the group's row must take a third colour,
    // neither the plain one nor that of a new best.
    board->TotalCoins = 0;
    board->PopulateScoreboard(fastest, {}, {.scoreIndexNoCoins = 1});
    EXPECT_FALSE(board->GetObject().FindChild("Sheet/Leaderboard/Board/AllCoins")->IsActive());
    EXPECT_EQ(board->TriggerNewRecordAnimation, Record::NONE);
    EXPECT_NE(RowColor("Fastest", 2), other) << "the group's own row without a new best";
    EXPECT_NE(RowColor("Fastest", 2), secondBest);
}

TEST_F(ChallengeRecordsTest, APairsBestTimeIsItsAverageAsTheLeaderboardKeepsIt) {
    AddSecondPlayer();
    // A level without a code: the board alone keeps the best, as no leaderboard answers.
    for (const auto& [fox, horse] : {std::pair{20.0f, 24.0f}, std::pair{21.0f, 26.0f}, std::pair{18.0f, 22.0f}}) {
        board->ResetRound();
        board->SetPlayerEndTime(1, fox);
        board->SetPlayerEndTime(3, horse);
        // The three rounds average 22, 23.5 and 20. The first sets the best, the second must leave
        // it alone and the third lowers it to 20.
        board->ShowNewResult(horse, fox + horse);
        board->Show(true);
        // The next round may begin only after the tally has run out; hiding the board earlier
        // would cut it short.
        ASSERT_TRUE(WaitUntil([&] { return board->IsActuallyVisible() && !board->DrawingScore; }));
        board->Hide(false, false);
        RunSeconds(0.5);
    }
    EXPECT_FLOAT_EQ(board->BestTime(), 20) << "the average of 18 and 22, not the slower 22 nor the 23.5 between";
    EXPECT_EQ(LabelAt("Sheet/Result/Best/Time").Text(), "00:20.00");
}

TEST_F(ChallengeRecordsTest, TheBannerFollowsTheFourFlagsAndTheSizeOfTheGroup) {
    struct Case {
        bool fastest, allCoins, firstFastest, firstAllCoins, group;
        Record type;
        const char* text;
    };
    // A world record flag counts only together with the personal best of the same kind: {false,
    // true, true, false} gives PERSONALBESTALLCOIN, as the fastest run was no new best, and the
    // last case gives NONE. Among those that count, any world record goes before the personal
    // bests, even when both of these are new. The size of the group changes the words of the
    // personal bests alone.
    const Case cases[] = {
        {true, true, false, false, false, Record::PERSONALBESTBOTH, "Your best, with and without coins!"},
        {true, true, false, false, true, Record::PERSONALBESTBOTH, "Your team's best, with and without coins!"},
        {true, true, true, true, true, Record::WORLDRECORDBOTH, "Fastest of all, with and without coins!"},
        {true, true, true, false, false, Record::WORLDRECORDFASTEST, "Fastest of all!"},
        {true, true, false, true, false, Record::WORLDRECORDALLCOIN, "Fastest of all with every coin!"},
        {true, false, false, true, true, Record::PERSONALBESTFASTEST, "Your team's best time!"},
        {true, false, true, false, false, Record::WORLDRECORDFASTEST, "Fastest of all!"},
        {false, true, true, false, false, Record::PERSONALBESTALLCOIN, "Your best with every coin!"},
        {false, true, false, true, true, Record::WORLDRECORDALLCOIN, "Fastest of all with every coin!"},
        {false, false, true, true, false, Record::NONE, ""},
    };
    for (const Case& test : cases) {
        // The board is shared by all the cases, so slot 3 must be emptied again with NONE or a
        // later single player would read as a team.
        board->SetPlayerCharacter(3, test.group ? Animals::HORSE : Animals::NONE);
        board->SetWorldRecord({.newPersonalBestNoCoins = test.fastest,
                               .newPersonalBestAllCoins = test.allCoins,
                               .newWorldRecordNoCoins = test.firstFastest,
                               .newWorldRecordAllCoins = test.firstAllCoins});
        EXPECT_EQ(board->TriggerNewRecordAnimation, test.type) << test.text;
        EXPECT_EQ(LabelAt("Sheet/Result/NewRecord/Text").Text(), test.text);
    }
}

TEST_F(ChallengeRecordsTest, ARecordThatComesAfterTheTallyPlaysAtTheEndOfTheNext) {
    // The recorder lives through both runs, so its later count covers the first run as well: 1
    // means that the record was played once in all.
    SoundRecorder sounds;
    ShowFailedRun(12);
    ASSERT_TRUE(WaitUntil([&] { return board->IsActuallyVisible() && !board->DrawingScore; }));
    // The tally that would have played this is already over, so the record is kept, and it must
    // outlast the Hide and ResetRound below.
    board->SetWorldRecord({.newPersonalBestNoCoins = true, .newWorldRecordNoCoins = true});
    RunSeconds(0.5);
    EXPECT_EQ(sounds.TimesPosted("UI_Ingame_ChallengeMode_WorldRecordFastest"), 0) << "the tally is over";
    EXPECT_FALSE(LabelAt("Sheet/Result/NewRecord/Text").IsEnabled());

    board->Hide(false, false);
    RunSeconds(0.5);
    board->ResetRound();
    ShowFailedRun(14);
    ASSERT_TRUE(WaitUntil([&] { return board->IsActuallyVisible() && !board->DrawingScore; }));
    EXPECT_EQ(sounds.TimesPosted("UI_Ingame_ChallengeMode_WorldRecordFastest"), 1);
    // Playing the record uses it up, so a third result would not play it again.
    EXPECT_EQ(board->TriggerNewRecordAnimation, Record::NONE);
}

/// The box of a label's text, outline and all, as it stands in the space of another object.
Rect TextBoxIn(const Label& label, const Object& space, float outline) {
    const Rect box = label.TextBox();
    // Takes a point from the label's space to the world and from there into the other object's
    // space. The inverse exists only if that object is not scaled to zero.
    const Mat4 into = glm::inverse(space.WorldMatrix()) * label.GetObject().WorldMatrix();
    // Starts inside out, with the minimum at the largest float and the maximum at the lowest, so
    // that the first corner replaces both.
    Rect bounds{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    // All four corners are needed, because under a rotation any of them may end up outermost. The
    // outline is added before the transform, in the label's own units, so it turns and grows with
    // the text. The result is upright in the target space and can be larger than a turned text,
    // which makes the overlap check stricter, not looser.
    for (const Vec2& corner : {box.min - outline, Vec2(box.min.x - outline, box.max.y + outline),
                               Vec2(box.max.x + outline, box.min.y - outline), box.max + outline}) {
        const Vec2 at = Vec2(into * Vec4(corner, 0, 1));
        bounds = {glm::min(bounds.min, at), glm::max(bounds.max, at)};
    }
    return bounds;
}

TEST_F(ChallengeRecordsTest, OnAGroupsBoardTheBannerAndTheFacesStayClearOfTheirNeighbours) {
    AddSecondPlayer();
    GameState::GetInstance().currentSnapshotInfo.snapshotCode = "AB12CD34";
    // Runs that fail, which are kept for no later upload, as there is no back end here.
    for (const int player : {1, 3}) {
        board->SetPlayerEndTime(player, 20.0f + player);
        board->SetPlayerAlive(player, false);
    }
    board->ShowNewResult(24, 24);
    board->Show(true);
    // Comes while the tally is still running, so the record is played at the end of this tally and
    // not of the next one.
    board->SetWorldRecord({.newPersonalBestNoCoins = true, .newWorldRecordNoCoins = true});
    ASSERT_TRUE(WaitUntil([&] { return board->IsActuallyVisible() && !board->DrawingScore; }));
    RunSeconds(1);

    const Label& banner = LabelAt("Sheet/Result/NewRecord/Text");
    const Label& caption = LabelAt("Sheet/Result/Chart/Caption");
    ASSERT_EQ(banner.Text(), "Fastest of all!");
    // Labels that are not drawn could lie anywhere without harm, so the comparison means something
    // only while both are enabled.
    ASSERT_TRUE(banner.IsEnabled() && caption.IsEnabled());
    constexpr float BannerOutline = 7;
    // Seen from the banner, which the stamp turns and grows: its own text against the caption's.
    const Rect bannerBox = TextBoxIn(banner, banner.GetObject(), BannerOutline);
    const Rect captionBox = TextBoxIn(caption, banner.GetObject(), 0);
    EXPECT_FALSE(bannerBox.Overlaps(captionBox))
        << "banner bottom " << bannerBox.min.y << ", caption top " << captionBox.max.y;
    // The faces under the bars of players 3 and 4 stand nearest the buttons.
    for (const char* button : {"Retry", "Treehouse"}) {
        // World rectangles will do here, without the banner's space, since these boxes are
        // compared with each other and not with the turned banner.
        const Rect buttonBox =
            UiRect::Of(*board->GetObject().FindChild(fmt::format("Sheet/Buttons/{}", button))).WorldRect();
        // Goes over all four bars although only slots 1 and 3 are filled, so the layout is checked
        // for a full group too.
        for (int bar = 1; bar <= 4; ++bar) {
            const Rect face =
                UiRect::Of(*board->GetObject().FindChild(fmt::format("Sheet/Result/Chart/Bar{}/Face", bar)))
                    .WorldRect();
            EXPECT_FALSE(face.Overlaps(buttonBox)) << "the face of bar " << bar << " covers " << button;
        }
    }
    ScreenshotAtBothSizes("challenge_group_record_banner");
}

TEST_F(ChallengeRecordsTest, DataFromTheHostIsIgnoredWhenNobodyWaitsForIt) {
    const std::string list = ChallengeTimeData::GetJsonFromList({Entry(18, {"b1"}, {"Fox"})});
    // These texts are well formed; what is lacking is a result shown before them, which is what
    // makes a board wait for the host.
    board->OnReceiveLeaderboardDataFromHost(list, "[]", LeaderboardMetadata{}.ToJsonString());
    EXPECT_FALSE(board->GetObject().FindChild("Sheet/Leaderboard/Board")->IsActive());
    // An empty text and not dashes: the dashes appear once a list has been filled in, so this
    // shows that the rows were never touched.
    EXPECT_EQ(Row("Fastest", 1, "Time"), "");
}

}  // namespace
}  // namespace brambleton
