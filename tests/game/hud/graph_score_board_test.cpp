/*
 * Checks the graph board, which draws each round as pieces along a line per player, and the
 * simpler board that ticks boxes. Most tests seat three made-up players, hand the board a list of
 * point records and wait for DrawingScore to fall before they look at the lines. Records name
 * players by network number, while seats go by index. Pieces pile up from round to round, so their
 * indices run on through a match. The win's value lives in shared settings, and the test that
 * changes it has to put it back.
 */
#include "game/hud/scoreboards/graph_score_board.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/hud/heard_events.h"
#include "game/hud/scoreboards/check_box_scoreboard.h"
#include "game/hud/scoreboards/score_line.h"
#include "game/hud/scoreboards/score_piece.h"
#include "game/net/players/lobby_player.h"
#include "support/expected_log.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

class GraphScoreBoardTest : public Playtest {
protected:
    void SetUp() override {
        StartIn("MainMenu");
        board = Template<GraphScoreBoard>("hud/graph_scoreboard").Instantiate();
        RunFrames();
    }

    Ref<LobbyPlayer> Player(int networkNumber) {
        // A bare object with a number, not someone who has joined: the number is what ties a
        // record to a line.
        const Ref<LobbyPlayer> player =
            Object::Create("Lobby Player " + std::to_string(networkNumber))->Add<LobbyPlayer>();
        player->networkNumber = networkNumber;
        return player;
    }

    /// Three players in turn order 2, 1, 3; the third plays at half handicap.
    void SetUpPlayers() {
        board->SetPlayerCount(3);
        // Seat and network number differ for the first two: the fox in seat 0 is player 2 and the
        // horse in seat 1 is player 1. A board that mixed them up would give the fox's points to
        // the horse.
        const Animals animals[] = {Animals::FOX, Animals::HORSE, Animals::SHEEP};
        const int numbers[] = {2, 1, 3};
        for (int i = 0; i < 3; ++i)
            board->SetPlayerCharacter(i, animals[i], false, *Player(numbers[i]), i == 2 ? 50 : 100);
    }

    /// Shows the board and waits for the round to be drawn.
    void DrawRound(const std::vector<PointBlock>& records, double timeout = 20) {
        // The records are handed over first, and Show then starts the drawing at once, which is
        // why DrawingScore can be asserted before a single frame has run.
        board->displayNewScore(records);
        board->Show(0, true);
        ASSERT_TRUE(board->DrawingScore);
        ASSERT_TRUE(WaitUntil([&] { return !board->DrawingScore; }, timeout));
    }

    static float WidthOf(const ScorePiece& piece) { return UiRect::Of(piece.GetObject()).Width(); }

    Ref<GraphScoreBoard> board;
};

TEST_F(GraphScoreBoardTest, DrawsAMatchOfRoundsTypeByTypeUpToAWin) {
    SetUpPlayers();
    board->ShowCustomLevelText("Farm - ABCD-1234");
    const ScoreLine& fox = *board->LineOf(2);
    const ScoreLine& sheep = *board->LineOf(3);
    using enum PointBlockType;

    // The fox has a coin, a win and a first here, recorded with the coin in front but drawn as
    // win, first, coin. The horse has a trap and a suicide and so gets one piece.
    DrawRound({{coin, 2}, {win, 2}, {trap, 1}, {win, 3}, {first, 2}, {suicide, 1}, {coin, 3}});
    ASSERT_EQ(fox.ScorePieces().size(), 3u);
    EXPECT_EQ(fox.ScorePieces()[0]->pointBlockType, win) << "types are drawn in their order";
    EXPECT_EQ(fox.ScorePieces()[2]->pointBlockType, coin);
    EXPECT_EQ(board->LineOf(1)->ScorePieces().size(), 1u) << "a suicide draws nothing";

    // The half-handicapped sheep's goal is half as wide, and her next piece starts half as far on.
    const float fullWin = WidthOf(*fox.ScorePieces()[0]);
    EXPECT_NEAR(WidthOf(*sheep.ScorePieces()[0]), fullWin / 2, 0.01);
    EXPECT_NEAR(sheep.ScorePieces()[1]->GetObject().LocalPosition().x, fullWin / 2, 0.01);
    EXPECT_NEAR(fullWin, board->SizeFactor * 50, 0.01);

    board->Hide(false, false);
    RunSeconds(1);
    DrawRound({{win, 2}, {soloWin, 2}, {comeback, 1}, {trap, 3}, {trap, 3}, {coin, 1}});
    board->Hide(false, false);
    RunSeconds(1);
    DrawRound({{win, 2}, {win, 1}, {second, 1}, {coin, 2}, {coin, 2}});
    // Three pieces from the first round, two from the second and three from the third. Index 4 is
    // therefore the solo win, and 6 and 7 are the two coins.
    EXPECT_EQ(fox.ScorePieces().size(), 8u);
    EXPECT_EQ(fox.LastNewScorePiece(), nullptr) << "forgotten once the round is drawn";
    // In a row of the same type the name stands on the last piece, so the earlier coin gives its
    // name up.
    EXPECT_FALSE(fox.ScorePieces()[6]->Text()->IsEnabled()) << "two coins in a row are named once";
    EXPECT_TRUE(fox.ScorePieces()[7]->Text()->IsEnabled());
    EXPECT_TRUE(fox.ScorePieces()[4]->Text()->IsEnabled()) << "a solo win after a win keeps its name";
    Screenshot("graph_scoreboard");
}

TEST_F(GraphScoreBoardTest, ANameAtTheGoalStaysOnThePaper) {
    SetUpPlayers();
    const GameSettings& settings = GameSettings::GetInstance();
    // As many wins as fit into the goal: with a goal of 100 and 25 for a win, for example, there
    // would be four. The comeback added next then starts at the goal, where its name has the least
    // room.
    std::vector<PointBlock> records(settings.MaxScore() / settings.PointTypeValue(PointBlockType::win),
                                    {PointBlockType::win, 2});
    records.push_back({PointBlockType::comeback, 2});
    DrawRound(records);
    RunSeconds(1);  // The paper has grown.
    const Label& name = *board->LineOf(2)->ScorePieces().back()->Text();
    const Rect area = UiRect::Of(name.GetObject()).WorldRect();
    // PreferredWidth is in the label's own units, but the paper's edge is given in the world. The
    // label's width in both gives the scale between them: 3 in the world for 150 of its own would
    // be 0.02.
    const float toWorld = area.Width() / UiRect::Of(name.GetObject()).Width();
    EXPECT_LE(area.min.x + name.PreferredWidth() * toWorld, board->PaperRightInWorld());
    Screenshot("graph_scoreboard_at_the_goal");
}

TEST_F(GraphScoreBoardTest, CoinsComeQuickerAndQuickerAfterThePauseForANewType) {
    SetUpPlayers();
    // The board is shown and fully in place before it gets any records, the reverse of DrawRound,
    // so that its opening does not count towards the times measured below.
    board->Show(0, true);
    ASSERT_TRUE(WaitUntil([&] { return board->IsActuallyVisible(); }));
    const ScoreLine& fox = *board->LineOf(2);
    board->displayNewScore({{PointBlockType::coin, 2}, {PointBlockType::coin, 2}, {PointBlockType::coin, 2}});

    // One frame to start, then 0.5 s for the new type, 0.5 s and 0.41 s.
    const double firstAt = 1.0 / 60 + 0.5;
    // The pieces are due at about 0.52 s, 1.02 s and 1.43 s. Each is checked 0.05 s or less before
    // and after its moment, so a pause that is slightly off fails.
    const std::pair<double, size_t> checks[] = {{firstAt - 0.05, 0}, {firstAt + 0.05, 1}, {firstAt + 0.45, 1},
                                                {firstAt + 0.55, 2}, {firstAt + 0.88, 2}, {firstAt + 0.96, 3}};
    double at = 0;
    for (const auto& [time, count] : checks) {
        // The times count from the start, so only the difference from the last check is run.
        RunSeconds(time - at);
        at = time;
        EXPECT_EQ(fox.ScorePieces().size(), count) << "at " << time << " s";
    }
}

TEST_F(GraphScoreBoardTest, ATimedBoardWaitsForItsDrawingThenHidesAndTellsTheControllerToGoOn) {
    SetUpPlayers();
    // It has to be listening before the board is shown, or it could miss the event that the board
    // sends when it hides.
    HeardBoards heard;
    board->displayNewScore({{PointBlockType::win, 1}, {PointBlockType::trap, 2}});
    board->Show(2, true);
    ASSERT_TRUE(WaitUntil([&] { return !board->DrawingScore; }));
    // The two seconds given to Show count from the end of the drawing: after 1.5 s the board is
    // still up, after 2.5 s it is not.
    RunSeconds(1.5);
    EXPECT_TRUE(board->Showing());
    RunSeconds(1);
    EXPECT_FALSE(board->Showing());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].AfterTally);
    // Showing turns false as soon as the board is told to go; it may take longer until it is
    // really out of sight.
    EXPECT_TRUE(WaitUntil([&] { return board->IsActuallyHidden(); }));
}

TEST_F(GraphScoreBoardTest, APlayersOwnLookIsFadedAndUntimed) {
    SetUpPlayers();
    board->Show(0, false);
    RunSeconds(2);
    EXPECT_TRUE(board->Showing());
    EXPECT_NEAR(board->Find<CanvasGroup>()->alpha, 0.6, 0.01);
}

TEST_F(GraphScoreBoardTest, StrangersAndLeaversGetNoPieces) {
    SetUpPlayers();
    RunFrames();
    // The leaver is named by animal, and the horse is player 1. The line itself stays, marked as
    // disconnected, and takes no more pieces.
    board->MarkPlayerDisconnected(Animals::HORSE);
    // No line belongs to player 4, so that record is reported and dropped, and the rest of the
    // round is still drawn. The expectation has to stand before the drawing starts.
    ExpectedLog expected("PointBlock Error, player number: 4");
    DrawRound({{PointBlockType::win, 4}, {PointBlockType::win, 1}, {PointBlockType::win, 2}});
    EXPECT_TRUE(board->LineOf(1)->ScorePieces().empty());
    EXPECT_TRUE(board->LineOf(1)->Disconnected);
    EXPECT_EQ(board->LineOf(2)->ScorePieces().size(), 1u);
}

TEST_F(GraphScoreBoardTest, AWinWorthNothingStillGivesAGridWithAGoal) {
    GameSettings& settings = GameSettings::GetInstance();
    const int usualWin = settings.PointTypeValue(PointBlockType::win);
    settings.SetPointTypeValue(PointBlockType::win, 0);
    // The changed value has to be loaded into the ruleset before the new board is made, as the one
    // from SetUp was already built with the usual win.
    settings.DefaultRuleset().LoadRulesFromSettings();
    const Ref<GraphScoreBoard> odd = Template<GraphScoreBoard>("hud/graph_scoreboard").Instantiate();
    RunFrames();
    // The usual value goes back before the checks; the odd board has worked out its grid by then.
    settings.SetPointTypeValue(PointBlockType::win, usualWin);
    settings.DefaultRuleset().LoadRulesFromSettings();

    // Dividing by a win of zero would give infinity or a NaN, and isfinite turns both down.
    EXPECT_TRUE(std::isfinite(odd->SizeFactor) && odd->SizeFactor > 0) << odd->SizeFactor;
    const Object& grid = *odd->GetObject().FindChild("Sheet/Grid");
    for (int i = 0; i < grid.ChildCount(); ++i) EXPECT_TRUE(std::isfinite(grid.Child(i).LocalPosition().x)) << i;
}

TEST_F(GraphScoreBoardTest, CheckBoxBoardTicksAPointABoxHeldToItsLength) {
    const Ref<Scoreboard> ticks = Template<Scoreboard>("hud/check_box_scoreboard").Instantiate();
    RunFrames();
    {
        // The inner block ends the expectation before the valid count is set, so the message has
        // to come from the refused five.
        ExpectedLog refused("ScoreBoard.SetPlayerCount: invalid number of players: 5");
        ticks->SetPlayerCount(5);
    }
    ticks->SetPlayerCount(3);
    ticks->SetMaxScore(5);
    const Animals animals[] = {Animals::FOX, Animals::SHEEP, Animals::HORSE};
    for (int i = 0; i < 3; ++i) ticks->SetPlayerCharacter(i, animals[i]);
    // Adding is held between 0 and the most: 9 becomes 5 and -2 becomes 0. Setting works
    // differently, as 7 is turned away and not cut to 5, so the third score stays 0.
    ticks->IncrementPlayerScore(0, 3);
    ticks->IncrementPlayerScore(1, 9);
    ticks->IncrementPlayerScore(2, -2);
    ticks->SetPlayerScore(2, 7);  // Above the most: ignored.
    EXPECT_EQ(ticks->GetPlayerScore(0), 3);
    EXPECT_EQ(ticks->GetPlayerScore(1), 5);
    EXPECT_EQ(ticks->GetPlayerScore(2), 0);
    // Index 4 lies beyond the three players and reads as 0.
    EXPECT_EQ(ticks->GetPlayerScore(4), 0);
    ticks->Show();
    EXPECT_TRUE(ticks->Showing());

    // The title's own canvas lies over every camera, this close look at the board included.
    Scene::FindPath("Main Menu")->SetActive(false);
    Spawn(R"(<object name="Look" layer="UI" position="0 0 -10">
        <Camera fieldOfView="34" background="#a8dcf0" layers="UI" order="10"/></object>)");
    RunSeconds(1);
    Screenshot("check_box_scoreboard");
}

}  // namespace
}  // namespace brambleton
