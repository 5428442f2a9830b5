/*
 * Checks how versus matches count down, score and end, from single rule calculations to complete
 * matches. The plain tests call VersusRules with fixed numbers. The match tests put their limits
 * into the shared GameSettings before the match starts, send characters to the goal or into the
 * pit, wait for the phase to change and then read totals, ranks and banners. Expected scores are
 * built from what the point types are worth under the current rules, so they follow a change of
 * those values.
 */
#include "engine/input/key_code.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "game/core/point_block.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/cursors/pickable_block.h"
#include "game/hud/banners/round_banners.h"
#include "game/hud/banners/win_message.h"
#include "game/hud/scoreboards/graph_score_board.h"
#include "game/hud/scoreboards/score_line.h"
#include "game/hud/status/digital_clock.h"
#include "game/match/party_box/party_box.h"
#include "game/match/scoring/score_keeper.h"
#include "game/match/versus/versus_control.h"
#include "game/match/versus/versus_rules.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/net/lobby_manager.h"
#include "game/pieces/placeable.h"
#include "game/tablet/tablet.h"
#include "support/expected_log.h"
#include "support/match_test.h"
#include "support/virtual_pad.h"

// First the arithmetic of the last rounds and of the start. Then whole versus matches, played with pads in the paddock:
// placements are left to run out, and the runs decide.

namespace brambleton {
namespace {

using enum PointBlockType;

using VersusRules::LastRounds;

// AfterRound gets the previous state, the round just played, the limit and how many rounds count
// as last. After round 6 of 10 four rounds remain, more than 3, so the mode stays off. Rounds 7, 8
// and 9 leave 3, 2 and 1, and the state is fed back in each time, as a match does it.
TEST(VersusRulesTest, AMatchOfRoundsCountsDownItsLastRounds) {
    LastRounds state;
    state = VersusRules::AfterRound(state, 6, 10, 3);
    EXPECT_FALSE(state.mode);
    std::vector<int> toGo;
    for (int round = 7; round <= 9; ++round) {
        state = VersusRules::AfterRound(state, round, 10, 3);
        toGo.push_back(state.toGo);
    }
    EXPECT_TRUE(state.mode);
    EXPECT_FALSE(state.timed);
    EXPECT_EQ(toGo, (std::vector<int>{3, 2, 1}));

    // The count is held within what the match has left. After round 1 of 3 it is 2, though five
    // last rounds were asked for, and after a round 4 beyond the limit it is 0 instead of -1.
    EXPECT_EQ(VersusRules::AfterRound({}, 1, 3, 5).toGo, 2) << "more last rounds than rounds";
    EXPECT_EQ(VersusRules::AfterRound({}, 4, 3, 5).toGo, 0);
}

TEST(VersusRulesTest, AMatchOfTimeSharesWhatIsLeftAmongItsLastRuns) {
    struct Case {
        float secondsLeft, average, boxTime;
        LastRounds before;
        LastRounds after;
    };
    // With 100 s left and rounds of 40 s there is time for 2.5, so two runs remain and share the
    // time: 100 / 2 = 50 s each. The fourth case begins with the mode already on: the count falls
    // from 2 to 1, while the limit of 50 s stays as it was and is not worked out again from the
    // 100 s.
    const Case cases[] = {
        {130, 50, 0, {}, {}},                    // 130 s is more than three rounds of 40 s
        {100, 50, 0, {}, {true, 2, true, 50}},   // rounds of 40 s, two of them
        {100, 50, 30, {}, {true, 2, true, 50}},  // in a party, the box makes a round 50 s
        {100, 50, 0, {true, 2, true, 50}, {true, 1, true, 50}},
        {-5, 0, 0, {}, {true, 1, true, 0}},  // no time and no round to go by: one untimed round
    };
    for (const Case& test : cases) {
        const LastRounds after =
            VersusRules::AfterTimedRound(test.before, test.secondsLeft, 40, test.average, test.boxTime, 2);
        EXPECT_EQ(after.mode, test.after.mode) << test.secondsLeft;
        EXPECT_EQ(after.toGo, test.after.toGo) << test.secondsLeft;
        EXPECT_EQ(after.timed, test.after.timed) << test.secondsLeft;
        EXPECT_FLOAT_EQ(after.timeLimit, test.after.timeLimit) << test.secondsLeft;
    }
}

// The order holds one digit for each turn; turns count from 0 and slots from 1. A digit that can't
// be used falls back to turn + 1: turn 2 of "31" gets slot 3, and turn 1 of "3542" gets slot 2
// because 5 is beyond the four slots.
TEST(VersusRulesTest, AStartOrderThatSaysNothingGivesEachTurnItsOwnSlot) {
    EXPECT_EQ(VersusRules::StartSlot("3142", 0), 3);
    EXPECT_EQ(VersusRules::StartSlot("3142", 3), 2);
    EXPECT_EQ(VersusRules::StartSlot("31", 2), 3) << "too short";
    EXPECT_EQ(VersusRules::StartSlot("3x42", 1), 2) << "not a digit";
    EXPECT_EQ(VersusRules::StartSlot("3542", 1), 2) << "no such slot";
}

TEST(VersusRulesTest, ARespawnMakesRoomAmongTheOthersButNeverSinksBelowTheStart) {
    RandomSource random(7);
    const Vec3 start{-9, 1, 0};
    // The room between two characters of scale 1: 2 * 0.33 + 0.05 = 0.71. With scale 2 the first
    // part doubles and the gap of 0.05 does not, which gives the 1.37 of the last check.
    constexpr float step = 2 * 0.33f + 0.05f;
    EXPECT_EQ(VersusRules::MakeRoom(start, {}, 1, random), start);
    EXPECT_EQ(VersusRules::MakeRoom(start, {start + Vec3{20, 0, 0}}, 1, random), start) << "too far to matter";

    // Someone on the very same spot gives no direction to move away in, so the way out is up, by
    // one full step.
    const Vec3 pushedUp = VersusRules::MakeRoom(start, {start}, 1, random);
    EXPECT_GT(pushedUp.y, start.y);
    EXPECT_NEAR(glm::distance(pushedUp, start), step, 1e-4f);

    // The other stands 0.3 to the right, at x -8.7, and the free spot is on the far side of it:
    // -8.7 + 0.71 = -7.99, not back to the left of the start.
    const Vec3 beside = start + Vec3{0.3f, 0, 0};
    const Vec3 farSide = VersusRules::MakeRoom(start, {beside}, 1, random);
    EXPECT_NEAR(farSide.x, beside.x + step, 1e-4f);
    EXPECT_FLOAT_EQ(farSide.y, start.y);

    // Here the other stands 0.3 below. The same step past it would end at 0.7 - 0.71 = -0.01,
    // under the start height of 1, so the height has to be held at the start's.
    EXPECT_GE(VersusRules::MakeRoom(start, {start - Vec3{0, 0.3f, 0}}, 1, random).y, start.y);
    EXPECT_NEAR(VersusRules::MakeRoom(start, {beside}, 2, random).x, beside.x + 4 * 0.33f + 0.05f, 1e-4f)
        << "big characters need more room";
}

class VersusRoundTest : public MatchTest {
protected:
    // Nobody places anything in these tests, so a place time of 2 s lets the placement end by
    // itself. With no limit type and a target of 1000 a match goes on until a test sets a limit of
    // its own. The point types are all switched on, because the tests count which of them a run
    // earns.
    explicit VersusRoundTest(int peerCount = 1, LinkQuality quality = LinkQuality::Perfect)
        : MatchTest(peerCount, quality) {
        rules.UsePlaceTimer = true;
        rules.PlaceTime = 2;
        rules.RunTimerLimit = 0;
        rules.SetGameLimitType(GameLimitType::NONE);
        rules.SetMaxScore(1000);
        rules.ComebackStreak = 2;
        for (PointBlockType type : {win, soloWin, comeback, trap, first, second, third, fourth}) {
            rules.SetPointTypeEnabled(type, true);
            rules.SetAlwaysAwardPointType(type, false);
        }
    }

    // Writes the whole copy back through the reference, so a test may change any field of the
    // settings without cleaning up after itself.
    ~VersusRoundTest() override { rules = kept; }

    static VersusControl& Versus() { return Match<VersusControl>(); }
    static int Total(int number) { return ScoreKeeper::Instance().GetPlayerTotal(&PlayerOf(number)); }
    // Asks a block for its value instead of naming a number, so the checks hold for whatever the
    // rules make a type worth.
    static int Worth(PointBlockType type) { return PointBlock(type, 1).pointValue(); }

    /// Until the characters of the next run may go.
    void ReachRun(const std::string& picture = {}) {
        // Two waits, because the phase turns to PLAY while the characters are still held for the
        // ready pause. Steering has to begin after they are let go.
        ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
        if (!picture.empty()) Screenshot(picture + "_ready");
        ASSERT_TRUE(WaitUntil(LocalCharactersMayGo, 20));
    }

    /// Only the characters that play here are let go by this peer.
    static bool LocalCharactersMayGo() {
        for (const GamePlayer* player : Versus().CurrentPlayerQueue()) {
            if (PlaysHere(player->networkNumber) && player->CharacterInstance->Waiting) return false;
        }
        return true;
    }

    /// One run in which those in `arrive` reach the goal and the rest fall into the pit, up to the choice after it.
    void PlayRun(int players, std::initializer_list<int> arrive, const std::string& picture = {}) {
        ReachRun(picture);
        // Players are sent off in the order of their numbers, so with {1, 2} player 1 reaches the
        // goal before player 2. The test of the race for places depends on that.
        for (int number = 1; number <= players; ++number) {
            if (std::ranges::find(arrive, number) != arrive.end())
                RunToGoal(number);
            else
                RunIntoPit(number);
        }
        // PLAY lasts until the points graph has come and gone. Once this wait is over the run has
        // been scored, and a caller can read the totals at once.
        ASSERT_TRUE(WaitUntil([] { return Versus().Phase() != GamePhase::PLAY; }, 30));
    }

    /// The points graph after a run: it comes up, draws the new points and then hides by itself.
    void WatchTheGraph(const std::string& picture) {
        const Ref<GraphScoreBoard> graph = Scene::Find<GraphScoreBoard>();
        ASSERT_TRUE(graph);
        // Visible alone is not enough for the picture: DrawingScore stays set while the new points
        // are still being drawn.
        ASSERT_TRUE(WaitUntil([&] { return graph->IsActuallyVisible() && !graph->DrawingScore; }, 30));
        EXPECT_TRUE(graph->GameShowingScore);
        EXPECT_EQ(Versus().Phase(), GamePhase::PLAY) << "the graph holds the next phase";
        RunSeconds(0.5);
        Screenshot(picture);
        ASSERT_TRUE(WaitUntil([&] { return !graph->Showing(); }, 10));
        ASSERT_TRUE(WaitUntil([] { return Versus().Phase() != GamePhase::PLAY; }, 10));
    }

    static bool IsAtTheStart(int number) {
        const Character& character = CharacterOf(number);
        // At the start means alive, enabled and less than one unit from (-10.7, 1). The tolerance
        // leaves room for the different slots and for being moved aside from another character.
        return character.Enabled() && !character.Dying() && !character.Dead() &&
               glm::distance(character.GetObject().Position2D(), Vec2(-10.7f, 1)) < 1;
    }

    /// Players 1 and 3 tie at the target, and may go.
    void EnterSuddenDeath(bool allowRespawn = true, const std::string& picture = {}) {
        // With one win as the target, a single run brings both arrivals to it. Player 2 goes into
        // the pit, for a run in which all three arrive would give no points at all.
        rules.SetMaxScore(Worth(win));
        StartMatch(GameMode::PARTY, 3);
        PlayRun(3, {1, 3});
        ASSERT_TRUE(WaitForPhase(GamePhase::SUDDENDEATH));
        const Ref<SuddenDeathMessage> banner = Scene::Find<SuddenDeathMessage>();
        ASSERT_TRUE(banner);
        ASSERT_TRUE(WaitUntil([&] { return banner->Visible(); }, 2)) << "announced through the ready pause";
        EXPECT_FALSE(banner->IsTimer);
        if (!picture.empty()) {
            const Ref<GraphScoreBoard> graph = Scene::Find<GraphScoreBoard>();
            ASSERT_TRUE(WaitUntil([&] { return graph->IsActuallyHidden(); }, 2)) << "the graph makes way";
            Screenshot(picture);
        }
        // Set during the ready pause, before a contender can die, so that the first death already
        // follows it.
        Versus().AllowRespawn = allowRespawn;
        ASSERT_TRUE(WaitUntil([] { return !CharacterOf(1).Waiting; }, 20));
        EXPECT_FALSE(banner->Visible()) << "gone once they may go";
    }

    GameSettings& rules = GameSettings::GetInstance();
    // A copy, not a reference. Member initialisers run before the constructor's body, so it is
    // taken before the fixture changes any rule.
    const GameSettings kept = GameSettings::GetInstance();  ///< The rules as they were, for the tests that follow.
};

TEST_F(VersusRoundTest, PointsGoToTheGoalAndASoloWinButNotWhenAllOrNoneArrive) {
    StartMatch(GameMode::PARTY, 3);
    ReachRun("versus_run");
    RunToGoal(1);
    RunIntoPit(2);
    RunIntoPit(3);
    WatchTheGraph("versus_graph");
    EXPECT_EQ(Total(1), Worth(win) + Worth(soloWin));
    EXPECT_EQ(Total(2), 0);
    EXPECT_EQ(Versus().GetRank(1), 1);
    EXPECT_EQ(Versus().GetRank(2), 2);
    EXPECT_EQ(Versus().GetRank(3), 2) << "level players share a rank";

    // Both extremes are checked after a run that did score, so a total that stays the same shows
    // that nothing was added, rather than that scoring never worked.
    PlayRun(3, {1, 2, 3});
    EXPECT_EQ(Total(1), Worth(win) + Worth(soloWin)) << "a run that is too easy gives nothing";
    EXPECT_EQ(Total(2), 0);
    PlayRun(3, {});
    // The list has four entries even in a match of three, and the unused last one stays at 0.
    EXPECT_EQ(Versus().Scores(), (std::vector<int>{Worth(win) + Worth(soloWin), 0, 0, 0}));
}

TEST_F(VersusRoundTest, ALonePlayerWhomPiecesKeepKillingIsRescuedWithTwoBombs) {
    rules.RunTimerLimit = 1;  // Its kills count as deaths by pieces.
    // One box a round and no second one, so the next box to open after three lost runs is that of
    // round four.
    rules.partyBoxMode = PartyBoxMode::Standard;
    rules.DoublePartyBox = DoublePartyBox::Off;
    StartMatch(GameMode::PARTY, 1);
    // Waiting for PLACE closes each round. Without it the next wait for PLAY would be met at once
    // by the run that has just ended.
    for (int round = 1; round <= 3; ++round) {
        ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
        ASSERT_TRUE(WaitUntil([] { return CharacterOf(1).Dead(); }, 20)) << "time runs out on a player who stands";
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 30));
    }
    EXPECT_EQ(CharacterOf(1).LastDeath.name, "Run Timer");

    // Three runs without a winner: the fourth round's box comes to the rescue.
    const auto inTheBox = [] {
        std::vector<Ref<PickableBlock>> pieces = Scene::FindAll<PickableBlock>();
        // Pieces outside the box, and those in it that don't show, are left out. The list
        // therefore stays empty until the box has really brought its pieces out.
        std::erase_if(pieces, [](const PickableBlock* piece) { return !piece->InPartybox || !piece->Visible; });
        return pieces;
    };
    ASSERT_TRUE(WaitUntil([&] { return !inTheBox().empty(); }, 10));
    EXPECT_EQ(Versus().PartyBox()->blockSelectionMode, PartyBox::BlockSelectionMode::ForcePlatforms);
    const auto isBomb = [](const PickableBlock* piece) {
        return piece->placeableTemplate.Get()->placeableTag == PlaceableTag::Bomb;
    };
    EXPECT_EQ(std::ranges::count_if(inTheBox(), isBomb), 2);
    RunSeconds(1);
    Screenshot("versus_rescue_box");
}

TEST_F(VersusRoundTest, FromTheEndOfARunToTheNextOpenBoxTakesAtMostEightSeconds) {
    rules.partyBoxMode = PartyBoxMode::Standard;
    rules.DoublePartyBox = DoublePartyBox::Off;
    StartMatch(GameMode::PARTY, 3);
    ReachRun();
    RunToGoal(1);
    RunIntoPit(2);
    RunIntoPit(3);

    const auto boxIsOpen = [] {
        const std::vector<Ref<PickableBlock>> pieces = Scene::FindAll<PickableBlock>();
        return std::ranges::any_of(pieces,
                                   [](const PickableBlock* piece) { return piece->InPartybox && piece->Visible; });
    };
    int frames = 0;
    // The condition also serves as the frame counter: ++frames is never 0 here, so it does not
    // affect the result. Counting frames measures game time, whatever the speed of the machine; 8
    // s at 60 frames a second are 480 frames.
    ASSERT_TRUE(WaitUntil([&] { return ++frames && boxIsOpen(); }, 30));
    EXPECT_LE(frames / 60.0, 8) << "the points graph, the dance and the box between two runs";
    EXPECT_EQ(Versus().RoundNumber(), 2);
}

TEST_F(VersusRoundTest, HoldingTheScoreboardButtonPeeksAtTheGraphWithTheLevelsNameAndATapDoesNot) {
    PlayedSnapshotInfo& level = GameState::GetInstance().currentSnapshotInfo;
    const PlayedSnapshotInfo before = level;
    level.snapshotName = "Windy Hill";
    level.snapshotCode = "ab12cd34";
    StartMatch(GameMode::PARTY, 3);
    // The name was taken over while the match started, so the shared level info can be put back
    // right away and does not leak into other tests, even if a later check ends this one early.
    level = before;
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    const Ref<GraphScoreBoard> graph = Scene::Find<GraphScoreBoard>();
    ASSERT_TRUE(graph);
    const Label& name = *graph->GetObject().FindChild("Sheet/LevelName")->Find<Label>();
    EXPECT_TRUE(name.IsEnabled());
    // The label shows the code in capitals and in two groups of four: "ab12cd34" becomes
    // "AB12-CD34".
    EXPECT_EQ(name.Text(), "Windy Hill - AB12-CD34");

    // The tap comes first, and half a second later the graph must still be away. That separates a
    // short press from the hold that follows.
    Press(1, PadButton::Back);
    RunSeconds(0.5);
    EXPECT_FALSE(graph->Showing()) << "a tap";

    VirtualPad& pad = PadOf(1);
    pad.Hold(PadButton::Back);
    ASSERT_TRUE(WaitUntil([&] { return graph->IsActuallyVisible(); }, 5));
    EXPECT_FALSE(graph->GameShowingScore) << "a player's peek is faded";
    Screenshot("versus_scoreboard_peek");
    pad.Release(PadButton::Back);
    RunSeconds(0.5);
    EXPECT_FALSE(graph->Showing()) << "gone with the button";
}

TEST_F(VersusRoundTest, TwoArrivalsRaceForPlacesAndALongLoserComesBack) {
    StartMatch(GameMode::PARTY, 3);
    PlayRun(3, {1, 2});
    EXPECT_EQ(Total(1), Worth(win) + Worth(first));
    EXPECT_EQ(Total(2), Worth(win) + Worth(second));
    // Player 3 now has two runs without points, which meets the ComebackStreak of 2. The mark on
    // the score line is checked before the next run, in which the comeback is paid out.
    PlayRun(3, {1});
    const auto markedForAComeback = [](int number) {
        const Ref<ScoreLine> line = Scene::Find<GraphScoreBoard>()->LineOf(number);
        return line->GetObject().FindChild("Comeback")->Find<Label>()->IsEnabled();
    };
    EXPECT_TRUE(markedForAComeback(3));
    EXPECT_FALSE(markedForAComeback(1));
    PlayRun(3, {3});
    EXPECT_EQ(Total(3), Worth(win) + Worth(soloWin) + Worth(comeback)) << "two runs behind by more than a win";
}

TEST_F(VersusRoundTest, APlayerWhosePieceKillsAnotherScoresForTheTrap) {
    StartMatch(GameMode::PARTY, 3);
    // The spike ball hangs at x -12, between the start near -10.7 and the pit to its left, so both
    // players who head for the pit meet it. Place(2) makes it player 2's piece: player 1's death
    // earns a trap point, and player 2's own death earns none.
    Ref<Placeable> spikes = Template<Placeable>("pieces/traps/spike_ball").Instantiate({.position = Vec3(-12, 1, 0)});
    spikes->Place(2);
    ReachRun();
    RunToGoal(3);
    RunIntoPit(1);
    RunIntoPit(2);
    Screenshot("versus_trap_kill");
    ASSERT_TRUE(WaitUntil([] { return Versus().Phase() != GamePhase::PLAY; }, 30));
    EXPECT_EQ(Total(2), Worth(trap)) << "nothing for falling on one's own piece";
    EXPECT_EQ(Total(3), Worth(win) + Worth(soloWin));
    EXPECT_EQ(Total(1), 0);
}

TEST_F(VersusRoundTest, TheFirstToTheTargetWinsAndTheMatchLeadsBackToTheTreehouse) {
    // Exactly what a lone arrival among three earns, so the first run already reaches the target.
    rules.SetMaxScore(Worth(win) + Worth(soloWin));
    StartMatch(GameMode::PARTY, 3);
    PlayRun(3, {2});
    ASSERT_TRUE(WaitForPhase(GamePhase::END));
    RunSeconds(1);
    const Ref<WinMessage> banner = Scene::Find<WinMessage>();
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->Visible());
    Screenshot("versus_end");
    // The next phase stays END, so no further round is lined up while the winner is shown. The
    // match then leaves the level by itself.
    EXPECT_EQ(Versus().NextPhase(), GamePhase::END);
    ASSERT_TRUE(WaitUntil([] { return Scene::Name() == LobbyManager::TreehouseScene; }, 30));
}

TEST_F(VersusRoundTest, ATieAtTheTargetGoesToSuddenDeathWhichTheFirstArrivalWins) {
    EnterSuddenDeath(true, "versus_sudden_death_banner");
    Screenshot("versus_sudden_death");
    EXPECT_FALSE(CharacterOf(2).Enabled()) << "only the contenders run";
    const int before = Total(3);
    RunIntoPit(1);
    RunToGoal(3);
    ASSERT_TRUE(WaitForPhase(GamePhase::END));
    EXPECT_EQ(Total(3), before + 1) << "the winner's bonus, once";
    // The total is read again after a second of the end phase, which would show a bonus that was
    // added anew on later frames.
    RunSeconds(1);
    EXPECT_EQ(Total(3), before + 1);
}

/// Paused over the points graph, the keyboard player takes the way out of the match; the click on the treehouse
/// button comes in the very frame in which the graph's time runs out and it leaves.
TEST_F(VersusRoundTest, AClickOnThePauseMenuInTheFrameThatTheGraphLeavesIsNotLost) {
    GatherAtTheKeyboard();
    Launch(GameMode::CREATIVE);
    ReachRun();
    // A runs left, away from the goal and into the pit. The only player's death ends the run and
    // brings up the graph.
    Hold(KeyCode::A);
    ASSERT_TRUE(WaitUntil([] { return CharacterOf(1).Dying() || CharacterOf(1).Dead(); }, 10)) << "into the pit";
    Release(KeyCode::A);
    GraphScoreBoard& graph = *Scene::Find<GraphScoreBoard>();
    ASSERT_TRUE(WaitUntil([&] { return graph.IsActuallyVisible() && !graph.DrawingScore; }, 30));
    graph.Show(60, true);  // Up for as long as the player needs to find the button.

    Tap(KeyCode::Escape);
    RunSeconds(2);
    ASSERT_TRUE(GameState::GetInstance().Paused);
    const InventoryBook& book = *Versus().InventoryBook();
    const Object& tablet = book.TabletPage->Find<Tablet>()->GetObject();
    // Turns a path below the tablet's content into the point on the screen where the mouse has to
    // go, using the camera that draws the book.
    const auto onScreen = [&](const std::string& path) {
        return Vec2(book.UiCamera->WorldToScreen(tablet.FindChild("Glass/Content/" + path)->Position()));
    };
    MoveMouse(onScreen("Sidebar/Panel/Pages/PauseHome/Quit"));
    // The pointer rests on the button for a few frames before the click, so that the button has
    // noticed it. The same is done for the treehouse button below.
    RunFrames(4);
    Click(onScreen("Sidebar/Panel/Pages/PauseHome/Quit"));
    RunSeconds(1);
    MoveMouse(onScreen("Main/Bottom/QuitScreen/Buttons/Treehouse"));
    RunFrames(4);
    ASSERT_TRUE(graph.Showing());
    Screenshot("versus_quit_page_under_the_graph");

    // The press reaches the game in the next frame, whose update also ends the graph's time.
    Hold(KeyCode::MouseLeft);
    // A thousandth of a second is shorter than a frame, so the graph's time is up in the very next
    // update, the same one that handles the press. The mouse button must already be held at this
    // point.
    graph.Show(0.001F, true);
    RunFrames();
    EXPECT_FALSE(graph.Showing());
    Release(KeyCode::MouseLeft);
    EXPECT_TRUE(WaitForScene(LobbyManager::TreehouseScene)) << "the click was swallowed";
}

TEST_F(VersusRoundTest, TheRunClockEndsARunThatNobodyFinishes) {
    rules.RunTimerLimit = 3;
    StartMatch(GameMode::PARTY, 3);
    ReachRun();
    RunIntoPit(2);
    RunSeconds(2);
    Screenshot("versus_run_clock");
    // Players 1 and 3 get no input, so nothing but the clock can end their run. They have to be
    // alive before the limit of 3 s and dead soon after it.
    EXPECT_FALSE(CharacterOf(1).Dead());
    ASSERT_TRUE(WaitUntil([] { return CharacterOf(1).Dead() && CharacterOf(3).Dead(); }, 3));
    ASSERT_TRUE(WaitUntil([] { return Versus().Phase() != GamePhase::PLAY; }, 30));
    EXPECT_EQ(Versus().Scores(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(VersusRoundTest, ALimitOfOneRoundPlaysOneRound) {
    rules.SetGameLimitType(GameLimitType::ROUNDS);
    rules.SetMaxRounds(1);
    StartMatch(GameMode::PARTY, 3);
    PlayRun(3, {2});
    ASSERT_TRUE(WaitForPhase(GamePhase::END));
    EXPECT_EQ(Versus().RoundNumber(), 1);
    // The fixture's target of 1000 was far out of reach; in the last round it comes down to the
    // leader's total, and that ends the match after one run.
    EXPECT_EQ(Versus().maxScore(), Total(2)) << "in the last round the leader has enough";
}

TEST_F(VersusRoundTest, ALimitOfRoundsEndsInATieBreakWhenTheLeadersAreLevel) {
    rules.SetGameLimitType(GameLimitType::ROUNDS);
    rules.SetMaxRounds(2);
    StartMatch(GameMode::PARTY, 3);
    const Ref<LastTurnMessage> banner = Scene::Find<LastTurnMessage>();
    ASSERT_TRUE(banner);
    // The run is spelled out here instead of using PlayRun, which would return after the phase had
    // changed, too late to see the banner come up during PLAY.
    ReachRun();
    RunToGoal(1);
    RunIntoPit(2);
    RunIntoPit(3);
    ASSERT_TRUE(WaitUntil([&] { return banner->Visible(); }, 20)) << "the next round is the last";
    RunSeconds(0.5);
    Screenshot("versus_last_turn");
    // PLAY has to be over before PlayRun is called, or its wait for a run would be met by the one
    // just finished.
    ASSERT_TRUE(WaitUntil([] { return Versus().Phase() != GamePhase::PLAY; }, 10));
    // Player 2 now earns what player 1 earned in the first round, a win and a solo win. One lost
    // run is short of the streak of 2, so no comeback upsets the tie.
    PlayRun(3, {2});
    ASSERT_TRUE(WaitForPhase(GamePhase::SUDDENDEATH));
    EXPECT_EQ(Versus().RoundNumber(), 2);
}

TEST_F(VersusRoundTest, ATimeLimitEndsTheMatchAfterItsLastRounds) {
    rules.SetGameLimitType(GameLimitType::TIME);
    rules.SetMaxTime(30);
    StartMatch(GameMode::PARTY, 2);
    int rounds = 0;
    // The cap of eight rounds turns a match whose time limit has no effect into a failed check
    // instead of an endless loop.
    while (Versus().Phase() != GamePhase::END && rounds < 8) {
        PlayRun(2, {1});
        ++rounds;
    }
    EXPECT_EQ(Versus().Phase(), GamePhase::END);
    EXPECT_LT(rounds, 8);
    EXPECT_EQ(Versus().GetRank(1), 1);
}

TEST_F(VersusRoundTest, ACreativeMatchOnOnePadIsPlayedTurnByTurn) {
    GatherOnOnePad(2);
    Launch(GameMode::CREATIVE);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    ASSERT_TRUE(WaitUntil([] { return CharacterOf(1).Enabled(); }));
    EXPECT_FALSE(CharacterOf(2).Enabled()) << "one character runs at a time";
    RunSeconds(1);
    EXPECT_TRUE(CharacterOf(1).Waiting) << "a turn waits for its player";
    Screenshot("versus_hot_seat_turn");

    // Accept starts the waiting character's turn; without it RunToGoal would steer a character
    // that is still held.
    Press(1, AcceptButton);
    RunToGoal(1);
    ASSERT_TRUE(WaitUntil([] { return CharacterOf(2).Enabled(); }, 10));
    EXPECT_FALSE(CharacterOf(1).Enabled());
    // Player 1 is in the goal already, but points depend on who else arrives, so nothing can be
    // given before player 2 has had a turn.
    EXPECT_EQ(Total(1), 0) << "the round is scored after its last turn";

    Press(2, AcceptButton);
    RunIntoPit(2);
    ASSERT_TRUE(WaitUntil([] { return Total(1) > 0; }, 10));
    EXPECT_EQ(Total(1), Worth(win)) << "no solo win with only two players";
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 30));
}

TEST_F(VersusRoundTest, ASuddenDeathStartsOverWhenEveryContenderIsDeadAndEndsInATieWhenTimeRunsOut) {
    EnterSuddenDeath(false);

    // Set up after the first sudden death has begun, so the line it waits for is that of the
    // restart.
    const ExpectedLog restart("To Sudden Death");
    RunIntoPit(1);
    RunIntoPit(3);
    ASSERT_TRUE(WaitUntil([&] { return restart.Count() > 0; }, 10));
    RunFrames(2);
    // Both dead contenders must be back at the start and invincible. With respawning switched off,
    // the restart is what brings them there.
    for (int number : {1, 3}) {
        EXPECT_TRUE(IsAtTheStart(number));
        EXPECT_TRUE(CharacterOf(number).Invincible());
    }
    EXPECT_EQ(Versus().Phase(), GamePhase::SUDDENDEATH);

    const ExpectedLog tie("Tie game!");
    ASSERT_TRUE(WaitForPhase(GamePhase::END, 70)) << "the countdown runs on through a restart";
    // Three of the four seconds for which a tie is shown: the level must still be there now and be
    // left in the wait that follows.
    RunSeconds(3);
    EXPECT_EQ(Scene::Name(), Paddock) << "a tie is shown for 4 s";
    ASSERT_TRUE(WaitUntil([] { return Scene::Name() == LobbyManager::TreehouseScene; }, 10));
}

TEST_F(VersusRoundTest, AContenderWhoDiesComesBackAndTheOtherCanStillWin) {
    EnterSuddenDeath();
    RunIntoPit(1);
    // Respawning is on by default in EnterSuddenDeath, so one death neither restarts the sudden
    // death nor decides it.
    ASSERT_TRUE(WaitUntil([] { return IsAtTheStart(1); }, 10));
    EXPECT_TRUE(CharacterOf(1).Invincible());
    EXPECT_EQ(Versus().Phase(), GamePhase::SUDDENDEATH);
    Screenshot("versus_sudden_death_respawn");
    RunToGoal(3);
    ASSERT_TRUE(WaitForPhase(GamePhase::END));
    EXPECT_EQ(Versus().GetRank(3), 1);
    EXPECT_EQ(Versus().GetRank(1), 2);
}

TEST_F(VersusRoundTest, OnOnePadATieIsBrokenByTheBestTime) {
    rules.SetGameLimitType(GameLimitType::ROUNDS);
    rules.SetMaxRounds(2);
    GatherOnOnePad(2);
    Launch(GameMode::CREATIVE);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    // Whoever is on turn runs: to the goal if that player is the one to arrive, else into the pit.
    const auto playTurns = [this](int arriving, const std::function<void()>& atTheGo = {}) {
        // Two turns make a round. Whose turn it is gets read from the match: the character that is
        // enabled, waiting and not dead. The test therefore does not depend on the order in which
        // the players run.
        for (int turn = 0; turn < 2; ++turn) {
            int number = 0;
            ASSERT_TRUE(WaitUntil(
                [&] {
                    for (int candidate : {1, 2}) {
                        const Character& character = CharacterOf(candidate);
                        if (character.Enabled() && character.Waiting && !character.Dead()) number = candidate;
                    }
                    return number != 0;
                },
                60));
            Press(number, AcceptButton);
            // Called right after the press that lets the character go, so that a caller can look
            // at the clock while the run is still young.
            if (atTheGo) atTheGo();
            if (number == arriving)
                RunToGoal(number);
            else
                RunIntoPit(number);
            // Usually the turn is over when the character is disabled. After the last contender's
            // run the match may go straight to END, and waiting for the character alone could then
            // fail.
            const auto turnOver = [number] {
                return Versus().Phase() == GamePhase::END || !CharacterOf(number).Enabled();
            };
            ASSERT_TRUE(WaitUntil(turnOver, 10));
        }
    };
    // Player 1 wins the first round and player 2 the second. With two players there is no solo
    // win, so both hold one win when the limit of two rounds is reached.
    playTurns(1);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 30));
    playTurns(2);
    ASSERT_TRUE(WaitForPhase(GamePhase::SUDDENDEATH, 30));
    EXPECT_EQ(Total(1), Worth(win));
    EXPECT_EQ(Total(2), Worth(win));
    Screenshot("versus_timed_sudden_death");

    playTurns(2, [this] {
        RunSeconds(0.5);
        const std::vector<Ref<DigitalClock>> clocks = Scene::FindAll<DigitalClock>();
        const auto shown = std::ranges::find_if(clocks, [](const DigitalClock* clock) { return clock->Visible(); });
        ASSERT_NE(shown, clocks.end()) << "each run is timed";
        const std::string reading = (*shown)->MainText->Text();
        // Half a second into a run the clock must read less than one second. This is checked in
        // both turns, so a clock that carried on from the first runner would fail in the second.
        EXPECT_TRUE(reading.starts_with("0:00.")) << reading << ": from nought, whoever ran before";
        Screenshot("versus_timed_sudden_death_run");
    });
    ASSERT_TRUE(WaitForPhase(GamePhase::END, 10)) << "after the last contender's run, the best time wins";
    EXPECT_EQ(Versus().GetRank(2), 1);
}

class OnlineVersusRoundTest : public VersusRoundTest {
protected:
    // Two peers on a poor link. The test body runs on both of them, and peers.Meet() keeps them in
    // step before results are compared or the next race begins.
    OnlineVersusRoundTest() : VersusRoundTest(2, LinkQuality::Poor) {}
};

TEST_F(OnlineVersusRoundTest, EveryPeerKeepsTheSameScoresAndCrownsTheSameWinner) {
    rules.SetGameLimitType(GameLimitType::ROUNDS);
    rules.SetMaxRounds(2);
    StartMatch(GameMode::PARTY);
    PlayRun(2, {1});
    peers.Meet();
    EXPECT_EQ(Total(1), Worth(win));
    EXPECT_EQ(Total(2), 0);

    PlayRun(2, {2});
    ASSERT_TRUE(WaitForPhase(GamePhase::SUDDENDEATH, 30));
    // Each peer waits for the characters that it plays itself, and then they meet. This way the
    // deciding run does not start while the other side is still held.
    ASSERT_TRUE(WaitUntil(LocalCharactersMayGo, 20));
    peers.Meet();
    RunToGoal(2);
    ASSERT_TRUE(WaitForPhase(GamePhase::END, 30));
    RunSeconds(1);
    EXPECT_EQ(Total(2), Worth(win) + 1) << "the winner's bonus, once on every peer";
    // The loser's total is checked as well, so a bonus given to both contenders would show on
    // either peer.
    EXPECT_EQ(Total(1), Worth(win));
    EXPECT_EQ(Versus().GetRank(2), 1);
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
