#include <fmt/format.h>

#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "game/core/state/game_state.h"
#include "game/cursors/pick_cursor.h"
#include "game/hud/scoreboards/challenge_scoreboard.h"
#include "game/hud/scoreboards/leaderboard_metadata.h"
#include "game/match/challenge/challenge_control.h"
#include "game/online/backend/records/challenge_time_data.h"
#include "support/expected_log.h"
#include "support/match_test.h"

// The host hands its leaderboard to the clients as three texts; a client's board fills from them while it waits for
// them after a result, and at no other time.

namespace brambleton {
namespace {

class LeaderboardRelayTest : public MatchTest {
protected:
    LeaderboardRelayTest() : MatchTest(2) {}

    static ChallengeControl& Challenge() { return Match<ChallengeControl>(); }
    static ChallengeScoreboard& Board() { return *Scene::Find<ChallengeScoreboard>(); }

    [[nodiscard]] static bool WaitForTheStart() {
        return WaitForPhase(GamePhase::PLAY) && WaitUntil([] {
                   return Challenge().Phase() == GamePhase::PLAY && !Challenge().WaitingForCharacters() &&
                          !Challenge().RunStarted() && !Challenge().CountingDown() && CharacterOf(1).Enabled() &&
                          CharacterOf(1).Waiting;
               });
    }

    /// Both run to the goal, and each peer's board has tallied the result.
    void RunBoth() {
        ASSERT_TRUE(WaitForTheStart());
        peers.Meet();
        Press(1, AcceptButton);
        ASSERT_TRUE(WaitUntil([] { return Challenge().RunStarted(); }, 10));
        RunToGoal(1);
        RunToGoal(2);
        ASSERT_TRUE(WaitUntil([] { return Board().IsActuallyVisible() && !Board().DrawingScore; }, 20));
        peers.Meet();
    }

    static std::string FirstRow() {
        return Board().GetObject().FindChild("Sheet/Leaderboard/Board/Fastest/Row1/Time")->Find<Label>()->Text();
    }
    static bool LeaderboardShown() { return Board().GetObject().FindChild("Sheet/Leaderboard/Board")->IsActive(); }

    static std::string Record(float time, const std::string& name) {
        return fmt::format(R"([{{"time":{},"playerIds":["{}"],"playerNames":["{}"],"platformIds":[{{}}]}}])", time,
                           name, name);
    }
};

TEST_F(LeaderboardRelayTest, AWaitingClientFillsItsBoardFromTheHostsTextsAndIgnoresBadOrLateOnes) {
    // The client's level has a code, so that its board waits for the host after a result. The host's has none here,
    // so that it asks no back end; the relay call that an answer would make stands in for the answer.
    GameState::GetInstance().currentSnapshotInfo.snapshotCode = peers.IsHost() ? "" : "AB12CD34";
    StartMatch(GameMode::CHALLENGE);
    const LeaderboardMetadata firstPlace{.newPersonalBestNoCoins = true,
                                         .personalBestNoCoins = 21.5f,
                                         .newWorldRecordNoCoins = true,
                                         .scoreIndexNoCoins = 0};

    RunBoth();
    EXPECT_EQ(Board().WaitingForHostData(), !peers.IsHost());
    if (peers.IsHost()) Challenge().CallRpcPassLeaderboardData(Record(21.5f, "Wren"), "[]", firstPlace.ToJsonString());
    if (peers.IsHost()) {
        RunSeconds(2);
        EXPECT_EQ(FirstRow(), "") << "the host fills its board from its own answer, never from the call";
    } else {
        ASSERT_TRUE(WaitUntil([] { return !Board().WaitingForHostData(); }, 10));
        EXPECT_TRUE(LeaderboardShown());
        EXPECT_EQ(FirstRow(), "00:21.50");
        EXPECT_EQ(Board().GetObject().FindChild("Sheet/Result/Best/Time")->Find<Label>()->Text(), "00:21.50");
        EXPECT_EQ(Board().TriggerNewRecordAnimation, ChallengeScoreboard::NewRecordType::WORLDRECORDFASTEST);
        RunSeconds(1);
        ScreenshotAtBothSizes("challenge_leaderboard_from_the_host");
    }
    peers.Meet();
    // Once filled, the board waits no more: a second text changes nothing.
    if (peers.IsHost()) Challenge().CallRpcPassLeaderboardData(Record(30, "Moss"), "[]", firstPlace.ToJsonString());
    RunSeconds(2);
    if (!peers.IsHost()) {
        EXPECT_EQ(FirstRow(), "00:21.50");
    }
    peers.Meet();

    if (PlaysHere(1)) {
        ASSERT_TRUE(WaitUntil([] { return !Board().Cursors().empty() && Board().Cursors()[0]->Enabled(); }, 10));
        MoveCursorTo(1, *Board().Cursors()[0], Board().GetObject().FindChild("Sheet/Buttons/Retry")->Position2D());
        Press(1, AcceptButton);
    }
    RunBoth();
    {
        const ExpectedLog refused("Error while parsing leaderboard data from host: ",
                                  peers.IsHost() ? ExpectedLog::Need::Maybe : ExpectedLog::Need::AtLeastOnce);
        if (peers.IsHost()) Challenge().CallRpcPassLeaderboardData(Record(19, "Reed"), "[]", R"({"time":1})");
        if (!peers.IsHost()) {
            ASSERT_TRUE(WaitUntil([] { return !Board().WaitingForHostData(); }, 10));
        } else {
            RunSeconds(2);
        }
    }
    peers.Meet();
    // A good text after a bad one comes too late.
    if (peers.IsHost()) Challenge().CallRpcPassLeaderboardData(Record(19, "Reed"), "[]", firstPlace.ToJsonString());
    RunSeconds(2);
    if (!peers.IsHost()) {
        EXPECT_FALSE(LeaderboardShown()) << "bad data from the host shows nothing";
        EXPECT_EQ(FirstRow(), "00:21.50") << "and fills no row";
    }
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
