#include "engine/assets/assets.h"
#include "engine/assets/localization.h"
#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "engine/system/codecs/lzma.h"
#include "engine/system/os/build_info.h"
#include "engine/ui/label.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/cursors/pick_cursor.h"
#include "game/hud/scoreboards/challenge_scoreboard.h"
#include "game/match/challenge/challenge_control.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/widgets/highscore_display_entry.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/online/backend/challenge_time_cache.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/records/featured_level_data.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/pieces/placeable.h"
#include "game/saves/snapshots/quick_saver.h"
#include "game/tablet/tablet.h"
#include "server/backend_process.h"
#include "support/expected_log.h"
#include "support/online/shared_level_test.h"

// A challenge level shared through our back end, and played on it by another game: its times go to the back end's
// boards for each size of group, and a time made while the back end is away goes up once it is back.

namespace brambleton {
namespace {

/// Seconds that a player takes from the start to the goal of the paddock, about.
constexpr float Crossing = 2.5f;

/// Two games, each on a couch of its own: the builder shares a level that it built, and the other plays it.
class ChallengeRecordsOnline : public SharedLevelTest {
protected:
    bool Sharer() const { return IsBuilder(); }

    static std::shared_ptr<GameSparksQuery> Ok(const std::function<void(GameSparksQuery&)>& start) {
        std::shared_ptr<GameSparksQuery> query = GameSparksManager::Instance()->CreateQuery(false);
        start(*query);
        EXPECT_TRUE(WaitForBackground([&] { return query->IsDone(); }, 20)) << "The query did not end";
        EXPECT_FALSE(query->HasError()) << query->Error();
        return query;
    }

    /// The back end's board of a group size, as the level browser asks for it.
    std::vector<float> BoardFor(int players, std::vector<std::string>* firstClear = nullptr) const {
        auto times = Ok([&](GameSparksQuery& query) { query.GetChallengeTimes(code, players, 0, 10); });
        std::vector<float> board;
        if (const auto* list = times->GetResultData<std::vector<ChallengeTimeData>>("recordsNoCoins")) {
            for (const ChallengeTimeData& entry : *list) board.push_back(entry.time);
        }
        const auto* ids = times->GetResultData<std::vector<std::string>>("firstClearIdList");
        if (firstClear) *firstClear = ids ? *ids : std::vector<std::string>{};
        return board;
    }

    /// The player's couch, in challenge mode on the shared level as the level computer would have set it up.
    void PlayTheLevel(int players) {
        for (int number = Count(pads) + 1; number <= players; ++number) JoinWithPad(static_cast<Animals>(number));
        ASSERT_TRUE(WaitUntil([] {
            return std::ranges::all_of(Session().GetLobbyPlayers(), [](const LobbyPlayer* player) {
                return player->PlayerStatus() >= LobbyStatus::CHARACTER;
            });
        }));
        // Couch players go by the main user's back-end id, which the treehouse gives them as they join.
        for (LobbyPlayer* player : Session().GetLobbyPlayers()) {
            if (player->GSID.empty()) GameSparksManager::Instance()->FindAndSetPlayerGSID(*player, {});
        }
        ASSERT_TRUE(WaitForBackground([] {
            return std::ranges::all_of(Session().GetLobbyPlayers(),
                                       [](const LobbyPlayer* player) { return !player->GSID.empty(); });
        }));
        PlayedSnapshotInfo& level = GameState::GetInstance().currentSnapshotInfo;
        level = {};
        level.snapshotName = levelName;
        level.snapshotCode = code;
        level.snapshotType = LevelTypes::Challenge;
        QuickSaver::levelPortalXml = levelXml;
        // As the treehouse does before it launches a level, so that the level's own pieces are numbered alike.
        Placeable::SetInitialSequenceID(0);
        Launch(GameMode::CHALLENGE, LevelScene);
        ASSERT_TRUE(WaitUntil([] { return Match().Phase() != GamePhase::NONE; }, 20));
    }

    static ChallengeControl& Challenge() { return Match<ChallengeControl>(); }
    static ChallengeScoreboard& Board() { return *Scene::Find<ChallengeScoreboard>(); }

    [[nodiscard]] static bool WaitForTheStart() {
        return WaitForPhase(GamePhase::PLAY) &&
               WaitUntil(
                   [] {
                       return Challenge().Phase() == GamePhase::PLAY && !Challenge().WaitingForCharacters() &&
                              !Challenge().RunStarted() && !Challenge().CountingDown() && CharacterOf(1).Enabled() &&
                              CharacterOf(1).Waiting;
                   },
                   20);
    }

    /// A run in which everyone waits at the start and then runs for the goal, so that the group's average comes to
    /// about `seconds`; gives the average that the board was shown.
    float RunFor(float seconds, int players) {
        EXPECT_TRUE(WaitForTheStart());
        Press(1, AcceptButton);
        EXPECT_TRUE(WaitUntil([] { return Challenge().RunStarted(); }, 10));
        EXPECT_TRUE(WaitUntil([&] { return Challenge().RunTime() >= seconds - Crossing; }, seconds + 5));
        for (int number = 2; number <= players; ++number) PadOf(number).Tilt({1, 0});
        RunToGoal(1);
        for (int number = 2; number <= players; ++number) {
            EXPECT_TRUE(WaitUntil([number] { return CharacterOf(number).Success(); }, 10));
            PadOf(number).Tilt({0, 0});
        }
        EXPECT_TRUE(WaitUntil([] { return Board().IsActuallyVisible(); }, 10));
        return Board().AverageRoundTime;
    }

    /// Until the board's tally is over and its cursors are out, then the first player presses Retry.
    void Retry() {
        ChallengeScoreboard& board = Board();
        ASSERT_TRUE(WaitUntil(
            [&] {
                return !board.DrawingScore && !board.Cursors().empty() &&
                       std::ranges::all_of(board.Cursors(),
                                           [](const Ref<PickCursor>& cursor) { return cursor->Enabled(); });
            },
            20));
        Press(1, AcceptButton);
    }

    /// The host's board once the back end has answered its submission.
    [[nodiscard]] static bool WaitForTheLeaderboard() {
        return WaitForBackground([] {
            const Label& first =
                *Board().GetObject().FindChild("Sheet/Leaderboard/Board/Fastest/Row1/Time")->Find<Label>();
            return !Board().DrawingScore && !first.Text().empty() &&
                   !Board().GetObject().FindChild("Sheet/Leaderboard/Spinner")->IsActive();
        });
    }

    static Object& QuitScreen() {
        return *Match().InventoryBook()->TabletPage->Find<Tablet>()->GetObject().FindChild(
            "Glass/Content/Main/Bottom/QuitScreen");
    }

    /// The pause tablet's quit screen, opened as a player opens it.
    Object& OpenQuitScreen() {
        Press(1, PauseButton);
        RunSeconds(1.5);
        ClickOnScreen(Match().InventoryBook()->TabletPage->Find<Tablet>()->GetObject(),
                      "Glass/Content/Sidebar/Panel/Pages/PauseHome/Quit");
        RunSeconds(1);
        return QuitScreen();
    }

    static std::string Text(std::string_view path) {
        return Board().GetObject().FindChild(path)->Find<Label>()->Text();
    }

    static std::string RowTime(int row) {
        return Board()
            .GetObject()
            .FindChild(fmt::format("Sheet/Leaderboard/Board/Fastest/Row{}/Time", row))
            ->Find<Label>()
            ->Text();
    }

    std::string code;  ///< Eight letters and digits.
    std::string levelXml;
    std::string levelName;
};

TEST_F(ChallengeRecordsOnline, TimesGoToTheBoardOfTheirGroupSizeAndOnesMadeWhileTheBackEndIsAwayFollowLater) {
    StartServerAndSignIn();
    const std::string me = GameSparksManager::Instance()->MainUserGSID();
    const uint64_t sharerId = peers.Share(std::hash<std::string>()(me))[0];

    // The builder puts the level up from the pause tablet as a public challenge, and runs it first, in 27 s.
    std::string shown;
    if (Sharer()) {
        BuildInFreePlay();
        shown = UploadFromPauseTablet(LevelTypes::Challenge, true);
        ASSERT_EQ(shown.size(), 9u) << shown;
        Ok([&](GameSparksQuery& query) { query.SubmitChallengeTime(shown, {me}, 27, false, false); });
    }
    code = GameSparksQuery::SanitizeSnapshotCode(ShareCode(shown)).value_or("");

    // The player's part goes in steps, each short enough for the sharer to wait for at a meeting.
    const auto playerStep = [&](const std::function<void()>& step) {
        if (!Sharer() && !HasFatalFailure()) step();
        peers.Meet();
    };
    playerStep([&] {
        Assets::AddRoot(BuildInfo::SourceFolder() / "tests/assets/lobby_levels");
        auto level = Ok([&](GameSparksQuery& query) { query.GetXmlStringFromSnapshotCode(code, true); });
        const Bytes* bytes = level->GetResultData<Bytes>("bytes");
        ASSERT_TRUE(bytes);
        const Bytes xml = Lzma::Decompress(*bytes);
        levelXml.assign(xml.begin(), xml.end());
        levelName = *level->GetResultData<std::string>("name");
        ASSERT_NE(levelXml.find("<block "), std::string::npos) << "the crate that was built";
        // No picture is kept here, so this game offers the back end one, which keeps the author's.
        OpenSession();
        Template<>("menus/loading_cover").Instantiate();
        PlayTheLevel(1);
    });

    // Alone: 30 s is the player's own best, 25 s the best of all, 28 s neither.
    struct Run {
        float seconds;
        const char* banner;
    };
    std::vector<float> times;
    for (const Run& run : {Run{30, "Your best time!"}, Run{25, "Fastest of all!"}, Run{28, ""}}) {
        playerStep([&] {
            const float time = RunFor(run.seconds, 1);
            EXPECT_NEAR(time, run.seconds, 1) << "the run was to take about that long";
            times.push_back(time);
            ASSERT_TRUE(WaitForTheLeaderboard());
            EXPECT_EQ(Text("Sheet/Result/NewRecord/Text"), run.banner);
            std::vector<float> expected = {27, *std::ranges::min_element(times)};
            std::ranges::sort(expected);
            const std::vector<float> board = BoardFor(1);
            ASSERT_EQ(board.size(), 2u);
            for (int row = 0; row < 2; ++row) {
                EXPECT_NEAR(board[row], expected[row], 0.01f) << "row " << row + 1 << " after " << run.seconds;
                EXPECT_EQ(RowTime(row + 1), HighscoreDisplayEntry::GetTimeString(board[row]));
            }
            EXPECT_EQ(RowTime(3), "--:--.--");
            EXPECT_EQ(Text("Sheet/Result/Best/Time"),
                      HighscoreDisplayEntry::GetTimeString(*std::ranges::min_element(times)));
            if (run.seconds == 25) {
                RunSeconds(1);
                ScreenshotAtBothSizes("challenge_leaderboard_world_record");
            }
            Retry();
        });
    }
    playerStep([&] {
        std::vector<std::string> firstClear;
        BoardFor(1, &firstClear);
        ASSERT_EQ(firstClear.size(), 1u);
        EXPECT_EQ(std::hash<std::string>()(firstClear[0]), sharerId) << "the first to clear it stays the first";
        // Each run with a result was reported as an attempt; a retry from the board is none.
        auto info = Ok([&](GameSparksQuery& query) { query.GetLevelInfo({code}); });
        const auto* levels = info->GetResultData<std::vector<FeaturedLevelData>>("records");
        ASSERT_TRUE(levels && levels->size() == 1);
        EXPECT_EQ(levels->front().attempts, 3);
        EXPECT_EQ(levels->front().successes, 3);
        // Back in the treehouse a second player joins, and the two of them have a board of their own.
        ReturnToLobby();
        PlayTheLevel(2);
    });
    std::vector<float> pairTimes;
    for (float seconds : {30.0f, 25.0f, 28.0f}) {
        playerStep([&] {
            pairTimes.push_back(RunFor(seconds, 2));
            ASSERT_TRUE(WaitForTheLeaderboard());
            const std::vector<float> board = BoardFor(2);
            ASSERT_EQ(board.size(), 1u) << "the couch is one group";
            EXPECT_NEAR(board[0], *std::ranges::min_element(pairTimes), 0.01f);
            EXPECT_EQ(Text("Sheet/Result/Best/Time"), HighscoreDisplayEntry::GetTimeString(board[0]))
                << "the pair's best is its average, as on the leaderboard";
            if (seconds == 30) {
                RunSeconds(1);
                ScreenshotAtBothSizes("challenge_leaderboard_group_best");
            }
            Retry();
        });
    }
    playerStep([&] { EXPECT_EQ(BoardFor(1).size(), 2u) << "nothing of theirs went to the board of one"; });

    // The back end goes away for two runs, and comes back.
    if (Sharer()) backend->Stop();
    peers.Meet();
    float bestWhileAway = 0;
    playerStep([&] {
        const ExpectedLog failed("SendScriptRequest Failed", ExpectedLog::Need::Maybe);
        const ExpectedLog noBoard("Error with leaderboard stuff: ", ExpectedLog::Need::Maybe);
        const float first = RunFor(22, 2);
        ASSERT_TRUE(WaitUntil([] { return ChallengeTimeCache::HasDataLeftToUpload(); }, 20));
        EXPECT_TRUE(WaitUntil([] { return !Board().DrawingScore; }, 20));
        EXPECT_TRUE(Board().GetObject().FindChild("Sheet/Leaderboard/GenericError")->IsActive());
        EXPECT_FALSE(Board().GetObject().FindChild("Sheet/Leaderboard/Board")->IsActive());
        ScreenshotAtBothSizes("challenge_leaderboard_out_of_reach");
        Retry();
        const float second = RunFor(20, 2);
        bestWhileAway = std::min(first, second);
        ASSERT_TRUE(WaitUntil([] { return !Board().DrawingScore; }, 20));
        EXPECT_EQ(Text("Sheet/Result/Best/Time"), HighscoreDisplayEntry::GetTimeString(bestWhileAway));
        ASSERT_TRUE(ChallengeTimeCache::HasDataLeftToUpload());
        Retry();
        ASSERT_TRUE(WaitForTheStart());
        Object& quit = OpenQuitScreen();
        EXPECT_TRUE(quit.FindChild("Warning")->IsActive()) << "a time waits to be sent";
        EXPECT_EQ(quit.FindChild("Warning")->Find<Label>()->Text(), Localization::Translate("Tablet/TimesNotSent"));
        ScreenshotAtBothSizes("challenge_quit_while_a_time_waits");
    });
    if (Sharer()) backend->Start();
    peers.Meet();
    playerStep([&] {
        ASSERT_TRUE(WaitForBackground([] { return !ChallengeTimeCache::HasDataLeftToUpload(); }, 100));
        RunFrames(2);
        EXPECT_FALSE(QuitScreen().FindChild("Warning")->IsActive()) << "nothing waits any more";
        const std::vector<float> board = BoardFor(2);
        ASSERT_EQ(board.size(), 1u) << "one best time for the group";
        EXPECT_NEAR(board[0], bestWhileAway, 0.01f);
        std::vector<std::string> firstClear;
        BoardFor(1, &firstClear);
        EXPECT_EQ(firstClear.size() == 1 ? std::hash<std::string>()(firstClear[0]) : 0, sharerId);
    });
}

}  // namespace
}  // namespace brambleton
