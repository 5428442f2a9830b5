/*
 * Plays whole challenge attempts on the farm level and checks the cycle that ChallengeControl
 * runs: characters wait at the start, a ready press starts a countdown, the run ends in a success,
 * a death or a retry, and the result board holds the match until someone chooses a button. The
 * tests steer characters by predicates that look at the game as it runs, and wait for states with
 * time limits. WaitForTheStart opens the tests and also proves that a retry has led to a new
 * attempt. The last fixture repeats parts of this over a poor link, where the same test body runs
 * on two peers.
 */
#include <regex>

#include "engine/input/key_code.h"
#include "engine/net/net.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_rect.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/players/player.h"
#include "game/cursors/pick_cursor.h"
#include "game/hud/scoreboards/challenge_scoreboard.h"
#include "game/input/controller_monitor.h"
#include "game/match/challenge/challenge_control.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/match_messages.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/profile/xml_saver.h"
#include "game/stage/level.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

constexpr const char* Farm = "Farm";
// Matches the attribute with the blank before it, up to its closing quote. Two save texts written
// at different moments can then be compared whole.
const std::regex SaveDate(R"( lastSaveDate="[^"]*")");

// Listens for as long as it lives: the constructor registers it and the destructor takes it off
// again, so the event manager is not left with a dead listener. Resets from before it was made are
// not counted.
class LevelResetCounter : public Tracked, public IGameEventListener {
public:
    LevelResetCounter() { GameEventManager::ChangeListener<LevelResetEvent>(this, true); }
    ~LevelResetCounter() override { GameEventManager::ChangeListener<LevelResetEvent>(this, false); }
    // Needs no look at the event, as the counter is registered for LevelResetEvent alone.
    void handleEvent(const GameEvent& /*event*/) override { ++resets; }

    int resets = 0;
};

class ChallengeTest : public MatchTest {
protected:
    using MatchTest::MatchTest;

    static ChallengeControl& Challenge() { return Match<ChallengeControl>(); }

    /// Until the characters of a new attempt stand at the start, waiting for someone to be ready.
    [[nodiscard]] static bool WaitForTheStart() {
        // The phase by itself is not enough, since it is still PLAY just after a retry is asked
        // for. Ruling out a started run and a countdown keeps this from returning on the attempt
        // that is about to end. The second wait begins only when the first has succeeded.
        return WaitForPhase(GamePhase::PLAY) && WaitUntil([] {
                   return Challenge().Phase() == GamePhase::PLAY && !Challenge().WaitingForCharacters() &&
                          !Challenge().RunStarted() && !Challenge().CountingDown() && CharacterOf(1).Enabled() &&
                          CharacterOf(1).Waiting;
               });
    }

    // One ready press starts the run for everyone, after the countdown that the wait allows for. A
    // failed ASSERT here leaves this helper only, not the test that called it.
    void StartTheRun(int number) {
        Press(number, AcceptButton);
        ASSERT_TRUE(WaitUntil([] { return Challenge().RunStarted(); }, 5));
    }

    /// The board of a finished attempt, once its cursors are out.
    static ChallengeScoreboard* WaitForTheCard() {
        ChallengeScoreboard* board = Scene::Find<ChallengeScoreboard>().Get();
        // The check for an empty list matters: all_of is true for no cursors at all, and the card
        // would count as ready before any had come out.
        const auto cursorsOut = [&] {
            return board->IsActuallyVisible() && !board->DrawingScore && !board->Cursors().empty() &&
                   std::ranges::all_of(board->Cursors(),
                                       [](const Ref<PickCursor>& cursor) { return cursor->Enabled(); });
        };
        // The pointer is tested first, so the lambda never runs without a board. A null result
        // stands for both a missing board and a wait that ran out.
        return board && WaitUntil(cursorsOut, 20) ? board : nullptr;
    }

    static Rect ButtonOnTheCard(const ChallengeScoreboard& board, std::string_view name) {
        return UiRect::Of(*board.GetObject().FindChild("Sheet/Buttons/" + std::string(name))).WorldRect();
    }

    /// Runs right across the farm, jumping at the ditch, onto the hay and over the creek.
    void CrossTheFarm(int number) {
        // A stretch of x in which the jump button is held. With the first one, a character at -10
        // has the button held, and at -6 it is released again in time for the next leap at 1.5.
        struct Leap {
            float from, to;  // Where to be on the ground to take off, and until where to hold the jump.
        };
        static constexpr Leap leaps[] = {{-10.3f, -6.5f}, {1.5f, 4}, {5.7f, 9.5f}};
        // The predicate does the jumping as a side effect while SteerUntil keeps the stick to the
        // right; it returns true once the goal is reached. It is asked again and again, so the
        // choice between hold and release follows the position of the moment.
        SteerUntil(number, {1, 0}, [this, number] {
            const Character& character = CharacterOf(number);
            // Stops as soon as the success begins. A caller that needs Success() itself still has
            // to wait for it.
            if (character.succeeding || character.Success()) return true;
            const float x = character.GetObject().Position().x;
            bool jump = false;
            for (const Leap& leap : leaps) jump |= x >= leap.from && x <= leap.to;
            if (!jump)
                PadOf(number).Release(AcceptButton);
            else if (character.OnGround() || character.GetObject().Position().y > 0)
                PadOf(number).Hold(AcceptButton);
            return false;
        });
        // The predicate can return before it reaches its own release, so a jump held into the goal
        // is let go here.
        PadOf(number).Release(AcceptButton);
    }
};

TEST_F(ChallengeTest, TheFarmHasAllThatAMatchNeedsAndCanBeCrossed) {
    StartMatch(GameMode::CHALLENGE, 1, Farm);
    const Level& level = *Scene::Find<Level>();
    EXPECT_EQ(level.thisLevelis, LevelName::FARM);
    EXPECT_GT(level.ComputedTotalArea(), 0);
    EXPECT_GT(level.MaxDensity, 0);
    EXPECT_EQ(level.SpectatorStart.size(), 4);
    EXPECT_FALSE(level.UnlockSpawnLocations.empty());
    // Both are needed to play at all, so their lack ends the test here instead of letting the
    // waits below run out.
    ASSERT_TRUE(level.Goal && level.StartPoint);

    ASSERT_TRUE(WaitForTheStart());
    RunSeconds(0.5);
    Screenshot("challenge_ready");
    StartTheRun(1);
    CrossTheFarm(1);
    ASSERT_TRUE(WaitUntil([] { return CharacterOf(1).Success(); }, 3));
    const float time = Challenge().RunTime();
    // The two limits frame a fair crossing: under 3 the level would be too short or the clock
    // wrong, over 12 the jumps or the speed would have suffered.
    EXPECT_GT(time, 3) << "a run across the farm is no walk to the next field";
    EXPECT_LT(time, 12) << "and it is brisk";
    Screenshot("challenge_at_the_goal");
}

TEST_F(ChallengeTest, ARetryStartsAgainAtOnceAndAResultWaitsForTheBoard) {
    StartMatch(GameMode::CHALLENGE, 1, Farm);
    ASSERT_TRUE(WaitForTheStart());
    // Round numbers are compared with this one, so the test does not depend on where the count
    // starts.
    const int firstAttempt = Match().RoundNumber();

    // The first attempt: halfway, the player asks to start again, which ends it without a result.
    StartTheRun(1);
    EXPECT_TRUE(CharacterOf(1).Enabled());
    EXPECT_FALSE(CharacterOf(1).Waiting);
    // The start lies left of -20, as the check after the retry shows. Getting past -14 first makes
    // it certain that the character was really brought back.
    SteerUntil(1, {1, 0}, [] { return CharacterOf(1).GetObject().Position().x > -14; });
    Screenshot("challenge_running");
    HoldUntil(1, BackButton, [] { return CharacterOf(1).WantsToRetry; });
    ASSERT_TRUE(WaitForTheStart());
    EXPECT_EQ(Match().RoundNumber(), firstAttempt + 1);
    // Giving up is no success, and the clock is back at 0 although the character had been running
    // for a while.
    EXPECT_FALSE(Challenge().EverSucceeded());
    EXPECT_EQ(Challenge().RunTime(), 0) << "the clock waits at nought with the player at the start";
    EXPECT_LT(CharacterOf(1).GetObject().Position().x, -20);

    // The second one crosses; its result holds the match until the board is closed.
    StartTheRun(1);
    CrossTheFarm(1);
    // The result is known once the next phase is set, while the current phase stays PLAY until the
    // board is closed. The check two seconds later relies on that difference.
    ASSERT_TRUE(WaitUntil([] { return Challenge().NextPhase() == GamePhase::PLACE; }, 5));
    EXPECT_TRUE(Challenge().EverSucceeded());
    // With one player the sum of all times is simply the time of the run, give or take a frame or
    // so.
    EXPECT_NEAR(Challenge().CumulativeTime(), Challenge().RunTime(), 0.05f);
    RunSeconds(2);
    EXPECT_EQ(Match().Phase(), GamePhase::PLAY) << "the result stays up";

    ChallengeScoreboard& board = *Scene::Find<ChallengeScoreboard>();
    ASSERT_TRUE(WaitUntil([&] { return board.IsActuallyVisible(); }, 3));
    // The board is visible before its cursors are out, so being seen is not enough for a press to
    // count.
    ASSERT_TRUE(WaitUntil([&] { return !board.Cursors().empty() && board.Cursors()[0]->Enabled(); }, 10));
    const PickCursor& cursor = *board.Cursors()[0];
    // The cursor is drawn in the board's canvas, yet it must keep the size it has everywhere else, not a speck.
    const Object& retry = *board.GetObject().FindChild("Sheet/Buttons/Retry");
    const float buttonHeight = retry.Find<UiRect>()->WorldRect().Size().y;
    // Takes the tallest enabled sprite as the cursor's height. Disabled ones are left out, since
    // they are not drawn and could hide a cursor that is too small.
    float cursorHeight = 0;
    for (const Sprite* sprite : cursor.GetObject().FindAllInChildren<Sprite>()) {
        if (sprite->IsEnabled()) cursorHeight = std::max(cursorHeight, sprite->WorldBounds().size.y);
    }
    EXPECT_GT(cursorHeight, buttonHeight / 3) << "the cursor must be seen on the board";
    EXPECT_LT(cursorHeight, buttonHeight * 2);
    MoveCursorTo(1, cursor, retry.Position2D());
    Screenshot("challenge_result");
    Press(1, AcceptButton);
    ASSERT_TRUE(WaitForTheStart());
    // Two above the first: one for the attempt that was given up and one for the one that was
    // finished.
    EXPECT_EQ(Match().RoundNumber(), firstAttempt + 2);
    EXPECT_FALSE(board.Showing());
}

TEST_F(ChallengeTest, AResultCountsTheCoinsBroughtToTheGoalOnceAndShowingItWritesNothing) {
    StartMatch(GameMode::CHALLENGE, 1, Farm);
    ASSERT_TRUE(WaitForTheStart());
    // The character's controller and player must be made known before the profile is asked for;
    // the ASSERT below makes sure that there is one for player 1.
    ControllerMonitor::Instance().SetMainMenuController(CharacterOf(1).LocalPlayer->UseController());
    StatTracker::Instance().OnLocalPlayerAdded(CharacterOf(1).LocalPlayer->Number);
    SaveFileData* save = StatTracker::Instance().GetSaveFileDataFromNetworkNumber(1, false);
    ASSERT_TRUE(save) << "the player's own profile";
    // The profile may hold coins already, so the test looks at the difference and not at the
    // total.
    const int before = save->GetStat(Stats::CoinsCollected).count;

    StartTheRun(1);
    // Given directly and not picked up on the way, so that the expected sum does not depend on
    // where the level puts its coins.
    CharacterOf(1).CoinsCollected = 3;
    CrossTheFarm(1);
    ASSERT_TRUE(WaitUntil([] { return Challenge().NextPhase() == GamePhase::PLACE; }, 5));
    EXPECT_EQ(save->GetStat(Stats::CoinsCollected).count, before + 3);

    // The board tallies the same coins again, and may be skipped, without counting them.
    const auto withoutDate = [&] { return std::regex_replace(XMLSaver::GetSaveText(*save), SaveDate, ""); };
    // Taken after the result has been counted but before the tally has finished. Whatever the
    // board might write would show up as a difference from this text, in any field and not just in
    // the coins.
    const std::string scored = withoutDate();
    ChallengeScoreboard& board = *Scene::Find<ChallengeScoreboard>();
    ASSERT_TRUE(WaitUntil([&] { return board.IsActuallyVisible() && !board.DrawingScore; }, 10));
    RunSeconds(1);
    EXPECT_EQ(withoutDate(), scored);
    EXPECT_EQ(save->GetStat(Stats::CoinsCollected).count, before + 3);
}

TEST_F(ChallengeTest, ADeathEndsAnAttemptWithAResultToo) {
    StartMatch(GameMode::CHALLENGE, 1, Farm);
    ASSERT_TRUE(WaitForTheStart());
    StartTheRun(1);
    // Runs right without ever jumping, so the character falls into the ditch that CrossTheFarm
    // leaps first.
    SteerUntil(1, {1, 0}, [] { return CharacterOf(1).Dying() || CharacterOf(1).Dead(); });
    RunSeconds(0.5);
    Screenshot("challenge_failing");
    ASSERT_TRUE(WaitUntil([] { return Challenge().NextPhase() == GamePhase::PLACE; }, 8)) << "into the ditch";
    EXPECT_FALSE(Challenge().EverSucceeded());
    EXPECT_GT(Challenge().CumulativeTime(), 0) << "a death counts with its time";
}

TEST_F(ChallengeTest, TheCardsCursorsStartOnRetrySoThatAPressRetriesAtOnce) {
    StartMatch(GameMode::CHALLENGE, 2, Farm);
    ASSERT_TRUE(WaitForTheStart());
    const int attempt = Match().RoundNumber();
    StartTheRun(1);
    // Both must be out before there is a result, since an attempt lasts as long as someone is
    // still running.
    for (int number : {1, 2}) {
        SteerUntil(number, {1, 0}, [number] { return CharacterOf(number).Dying() || CharacterOf(number).Dead(); });
    }
    ChallengeScoreboard* board = WaitForTheCard();
    ASSERT_TRUE(board);
    const Rect retry = ButtonOnTheCard(*board, "Retry");
    std::vector<float> xs;
    for (const Ref<PickCursor>& cursor : board->Cursors()) {
        // The tip is what points at a button, so this is the place to test, not the position of
        // the cursor's object.
        const Vec2 tip = cursor->cursorPoint->Position2D();
        EXPECT_TRUE(retry.Contains(tip)) << "player " << cursor->networkNumber << " starts at " << tip.x << " "
                                         << tip.y;
        xs.push_back(tip.x);
    }
    // Guards the two accesses below, as the loop adds one entry for each cursor that it finds.
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_LT(xs[0], xs[1]) << "side by side, in the order of their numbers";
    Screenshot("challenge_card_cursors");

    // Nothing moves the cursor before this press, and it comes from the second player, so one
    // press from either is enough for the whole group.
    Press(2, AcceptButton);
    ASSERT_TRUE(WaitForTheStart());
    EXPECT_EQ(Match().RoundNumber(), attempt + 1);
}

TEST_F(ChallengeTest, AClickOnTheCardPressesTheButtonUnderTheMouseThatHasNotMoved) {
    GatherAtTheKeyboard();
    Launch(GameMode::CHALLENGE, Farm);
    ASSERT_TRUE(WaitForTheStart());
    Tap(KeyCode::Space);
    ASSERT_TRUE(WaitUntil([] { return Challenge().RunStarted(); }, 5));

    // D runs right and nothing jumps, so the attempt ends in the ditch and the card comes up
    // without a goal.
    Hold(KeyCode::D);
    ASSERT_TRUE(WaitUntil([] { return CharacterOf(1).Dying() || CharacterOf(1).Dead(); }, 10));
    Release(KeyCode::D);

    // While the card counts up the time, and before its cursor is out, the mouse is put on its second button, and
    // left there.
    ChallengeScoreboard& board = *Scene::Find<ChallengeScoreboard>();
    // The card is laid out in the space of its own camera, so that camera has to turn the button's
    // centre into the screen position that the mouse needs.
    const Camera& camera = *board.UICamera;
    const auto treehouseOnScreen = [&] {
        return Vec2(camera.WorldToScreen(Vec3(ButtonOnTheCard(board, "Treehouse").Center(), 0)));
    };
    // Starts off the screen, so that the first look cannot pass for a card at rest.
    Vec2 treehouse{-1};
    // Each try stores the new position and compares it with the one before, so it ends when two
    // looks in a row agree. While the card is invisible nothing is stored.
    ASSERT_TRUE(WaitUntil(
        [&] { return board.IsActuallyVisible() && std::exchange(treehouse, treehouseOnScreen()) == treehouse; }, 10))
        << "the card settles";
    // The mouse has to be in place before the cursor comes out. Were the tally over by now, the
    // test would no longer cover a mouse that stays still while the cursor appears.
    ASSERT_TRUE(board.DrawingScore);
    MoveMouse(treehouse);
    RunFrames(3);
    ASSERT_TRUE(WaitForTheCard());
    RunSeconds(0.5);
    // If the card had moved since, the click would land beside the button and say nothing about
    // the cursor.
    ASSERT_EQ(treehouseOnScreen(), treehouse);

    Click(treehouse);
    // Cursors start on Retry, so a click that ignored the mouse would start a new attempt and
    // never reach this scene.
    EXPECT_TRUE(WaitUntil([] { return Scene::Name() == LobbyManager::TreehouseScene; }, 10)) << "not a retry";
}

TEST_F(ChallengeTest, OnlyTheFirstReadyOfAnAttemptCountsAndNoneDuringTheRun) {
    StartMatch(GameMode::CHALLENGE, 2, Farm);
    ASSERT_TRUE(WaitForTheStart());
    // Made only now, so that resets from setting up the attempt are left out and the count starts
    // at 0.
    LevelResetCounter counter;

    // Two players: a ready message goes to the host, and the countdown runs on every peer.
    Press(2, AcceptButton);
    // A second ready message right after the press, and a third below while the countdown runs.
    // Together they must reset the level once.
    Net::SendToHost(MsgPlayerReadyToStart{});
    RunFrames();
    EXPECT_TRUE(Challenge().CountingDown());
    EXPECT_FALSE(Challenge().RunStarted());
    Net::SendToHost(MsgPlayerReadyToStart{});
    ASSERT_TRUE(WaitUntil([] { return Challenge().RunStarted(); }, 4));
    EXPECT_EQ(counter.resets, 1);

    // Past -16 the character has clearly left the start, so another countdown would show in its
    // position and its clock.
    SteerUntil(1, {1, 0}, [] { return CharacterOf(1).GetObject().Position().x > -16; });
    const float time = Challenge().RunTime();
    Net::SendToHost(MsgPlayerReadyToStart{});
    // Long enough for a countdown begun by mistake to show: the one above had to finish within 4
    // seconds.
    RunSeconds(3);
    EXPECT_EQ(counter.resets, 1) << "no second countdown resets the level under the runners";
    EXPECT_FALSE(Challenge().CountingDown());
    // The clock must have gone on from where it was, so the late message neither stopped the run
    // nor set it back.
    EXPECT_GT(Challenge().RunTime(), time);
}

TEST_F(ChallengeTest, UntilTheRunStartsEveryoneIsPutBackAtTheStartEveryFrame) {
    StartMatch(GameMode::CHALLENGE, 2, Farm);
    ASSERT_TRUE(WaitForTheStart());
    RunSeconds(0.5);
    // Read after half a second, so that it is the place where the character has come to rest and
    // not one on the way there.
    const Vec3 start = CharacterOf(2).GetObject().Position();
    const auto nudgeAndLook = [&](const char* when) {
        // Four to the right and two up is far beyond the tolerance of 0.1, so the check passes
        // only if something puts the character back within the two frames.
        CharacterOf(2).PositionCharacter(start + Vec3(4, 2, 0), false);
        RunFrames(2);
        EXPECT_LT(glm::distance(CharacterOf(2).GetObject().Position(), start), 0.1f) << when;
        EXPECT_EQ(Challenge().RunTime(), 0) << when;
    };
    nudgeAndLook("while the ready prompt waits");

    Press(1, AcceptButton);
    ASSERT_TRUE(WaitUntil([] { return Challenge().CountingDown(); }));
    nudgeAndLook("while the countdown runs");
    // The countdown must still end in a run after the nudge in the middle of it.
    ASSERT_TRUE(WaitUntil([] { return Challenge().RunStarted(); }, 4));
}

class OnlineChallengeTest : public ChallengeTest {
protected:
    // Two peers joined by a poor link, so messages such as the ready press take their time to
    // arrive.
    OnlineChallengeTest() : ChallengeTest(2, LinkQuality::Poor) {}
};

TEST_F(OnlineChallengeTest, AClientsReadyStartsEveryoneAndWhoLeavesNoLongerCounts) {
    StartMatch(GameMode::CHALLENGE, 1, Farm);
    ASSERT_TRUE(WaitForTheStart());
    peers.Meet();

    // Both peers make this call, but player 2 sits at the client, so the start has to travel to
    // the host and back before both see the run.
    StartTheRun(2);
    EXPECT_TRUE(CharacterOf(1).Enabled());
    EXPECT_TRUE(CharacterOf(2).Enabled());
    peers.Meet();
    // The peer of player 2 leaves the game and its test body here; the rest is for the peer that
    // remains.
    if (PlaysHere(2)) return peers.Unplug();

    // The limit is generous because a peer that is simply cut off sends no goodbye, and its
    // absence has to be noticed first.
    ASSERT_TRUE(WaitUntil([] { return Match().CurrentPlayerQueue().size() == 1; }, 40));
    CrossTheFarm(1);
    // Player 1 is the only one to have finished. The result can come only if the missing player
    // has been taken out of the count.
    ASSERT_TRUE(WaitUntil([] { return Challenge().NextPhase() == GamePhase::PLACE; }, 5))
        << "the one who left is not waited for";
    EXPECT_TRUE(Challenge().EverSucceeded());
    peers.Meet();
}

TEST_F(OnlineChallengeTest, TheHostsRetryClosesEveryBoard) {
    StartMatch(GameMode::CHALLENGE, 1, Farm);
    ASSERT_TRUE(WaitForTheStart());
    peers.Meet();

    StartTheRun(1);
    // Nobody leaves this time, so the result needs both characters at the goal.
    CrossTheFarm(1);
    CrossTheFarm(2);
    ChallengeScoreboard& board = *Scene::Find<ChallengeScoreboard>();
    ASSERT_TRUE(WaitUntil([&] { return board.IsActuallyVisible(); }, 15));
    EXPECT_TRUE(Challenge().EverSucceeded());
    peers.Meet();

    // Only the peer of player 1 touches the board. The wait and the check after this block run on
    // both, so they show that the choice closes the other board as well.
    if (PlaysHere(1)) {
        ASSERT_TRUE(WaitUntil([&] { return !board.Cursors().empty() && board.Cursors()[0]->Enabled(); }, 10));
        MoveCursorTo(1, *board.Cursors()[0], board.GetObject().FindChild("Sheet/Buttons/Retry")->Position2D());
        Press(1, AcceptButton);
    }
    ASSERT_TRUE(WaitForTheStart());
    EXPECT_FALSE(board.Showing());
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
