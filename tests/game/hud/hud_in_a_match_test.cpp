/*
 * Plays party and challenge matches and a visit to the treehouse, waits for each HUD widget to
 * reach a settled state, then pictures it at two screen sizes. OnBothScreens wraps whichever
 * fixture does the playing and adds the picture taking, so matches and the treehouse share one
 * helper. The tests steer by phases and visibility rather than fixed times, and the short runs
 * after a wait let a widget finish coming in. Rules and modifiers live in shared instances, so
 * they are changed before the step that reads them.
 */
#include <fmt/format.h>

#include "engine/input/key_code.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_rect.h"
#include "game/character/life/hold_b_to_give_up.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pick_cursor.h"
#include "game/hud/banners/round_banners.h"
#include "game/hud/count_down_start.h"
#include "game/hud/lives_display_controller.h"
#include "game/hud/mods_display_controller.h"
#include "game/hud/scoreboards/challenge_scoreboard.h"
#include "game/hud/scoreboards/graph_score_board.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/match/challenge/challenge_control.h"
#include "game/match/versus/versus_control.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "support/match_test.h"
#include "support/treehouse_walk.h"

// The HUD as players see it: in real matches, on a wide and on a squarer screen.

namespace brambleton {
namespace {

// The two shapes differ more than the two sizes: 1280 by 720 is about 1.78 to 1, while 1024 by 768
// is about 1.33 to 1, which leaves less room between widgets at opposite sides.
constexpr IVec2 Wide{1280, 720};
constexpr IVec2 Squarer{1024, 768};

/// Fixtures whose pictures are taken on both screens.
template <class Fixture>
class OnBothScreens : public Fixture {
protected:
    /// The same moment on each screen, then back to the wide one.
    static void ShootOnBothScreens(std::string_view name) {
        // The size goes into the file name, so one call with "ready" asks for hud_ready_1280x720
        // and hud_ready_1024x768. The frames between resize and picture let the new size take
        // hold. Game time moves on during them, so whatever is pictured must last through both
        // shots.
        for (const IVec2& size : {Wide, Squarer}) {
            Screen::SetSize(size);
            Fixture::RunFrames(2);
            Fixture::Screenshot(fmt::format("hud_{}_{}x{}", name, size.x, size.y));
        }
        Screen::SetSize(Wide);
        Fixture::RunFrames(2);
    }
};

class HudInAMatchTest : public OnBothScreens<MatchTest> {
protected:
    HudInAMatchTest() {
        // The party tests give no placing input of their own, so the timer is what moves the round
        // on from placing to playing.
        rules.UsePlaceTimer = true;
        rules.PlaceTime = 6;
        rules.SetGameLimitType(GameLimitType::NONE);
    }

    ~HudInAMatchTest() override { rules = kept; }

    // A reference to the shared settings, so writes through it reach the game. The copy below is
    // made before the constructor body runs and therefore holds the values from before this
    // fixture's changes; the destructor assigns it back whole, which also undoes rules that a
    // single test sets.
    GameSettings& rules = GameSettings::GetInstance();
    const GameSettings kept = GameSettings::GetInstance();
};

TEST_F(HudInAMatchTest, APartyRoundShowsItsClocksPromptsAndGraph) {
    StartMatch(GameMode::PARTY, 3);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60));
    const Ref<PlacementEndingMessage> placementEnding = Scene::Find<PlacementEndingMessage>();
    ASSERT_TRUE(placementEnding);
    ASSERT_TRUE(WaitUntil([&] { return placementEnding->Visible(); }, 10)) << "the last seconds to place";
    RunSeconds(0.6);
    ShootOnBothScreens("placement_ending");

    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 30));
    const Ref<ReadyMessage> ready = Scene::Find<ReadyMessage>();
    ASSERT_TRUE(ready);
    ASSERT_TRUE(WaitUntil([&] { return ready->Visible(); }, 5));
    RunSeconds(0.3);
    ShootOnBothScreens("ready");

    ASSERT_TRUE(WaitUntil([] { return !CharacterOf(1).Waiting; }, 20));
    // The button stays down through both pictures, as the prompt is there for the hold, and is let
    // go before this player is steered into the pit.
    PadOf(3).Hold(BackButton);
    RunSeconds(0.8);
    ShootOnBothScreens("run_giving_up");
    PadOf(3).Release(BackButton);

    // One player at the goal and two in the pit account for all three, so nobody is left running
    // and the round can go on to its scores.
    RunToGoal(1);
    RunIntoPit(2);
    RunIntoPit(3);
    const Ref<GraphScoreBoard> graph = Scene::Find<GraphScoreBoard>();
    ASSERT_TRUE(graph);
    // The graph is visible while it is still drawing, so visibility alone would picture a half
    // drawn score.
    ASSERT_TRUE(WaitUntil([&] { return graph->IsActuallyVisible() && !graph->DrawingScore; }, 30));
    ShootOnBothScreens("graph");
}

TEST_F(HudInAMatchTest, LivesShowAlongTheBottomAndTheFallenHoldToComeBack) {
    // Set ahead of StartMatch, so the match begins with two respawns per round already in its
    // rules.
    rules.respawnMode = RespawnMode::RespawnsPerRound;
    rules.numRespawns = 2;
    StartMatch(GameMode::PARTY, 3);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    ASSERT_TRUE(WaitUntil([] { return !CharacterOf(1).Waiting; }, 20));
    // Player 2 is still holding the button when this returns. The pictures and the check on the
    // prompt in Box2 rely on that, which is why the release is the last step.
    FallAndHoldToComeBack(2);
    ShootOnBothScreens("lives_respawn");
    const Ref<LivesDisplayController> lives = Scene::Find<LivesDisplayController>();
    ASSERT_TRUE(lives);
    EXPECT_TRUE(lives->GetObject().FindChild("Box2/Respawn")->Find<HoldBToGiveUp>()->Visible());
    PadOf(2).Release(BackButton);
}

TEST_F(HudInAMatchTest, AChallengeRunCountsDownAndEndsOnItsBoard) {
    StartMatch(GameMode::CHALLENGE, 2);
    auto& challenge = Match<ChallengeControl>();
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    // Both halves matter: the challenge has all its characters, yet player 1 has still to start.
    // That is the moment the ready picture wants, and the one in which the accept press below
    // begins the countdown.
    ASSERT_TRUE(WaitUntil([&] { return !challenge.WaitingForCharacters() && CharacterOf(1).Waiting; }));
    RunSeconds(0.5);
    ShootOnBothScreens("challenge_ready");

    Press(1, AcceptButton);
    // The countdown may not be in the scene on the first tries, so the lookup is tested before
    // Visible is called on it.
    ASSERT_TRUE(WaitUntil([] { return Scene::Find<countDownStart>() && Scene::Find<countDownStart>()->Visible(); }, 3));
    RunSeconds(0.3);
    ShootOnBothScreens("challenge_countdown");
    // The countdown has to be over before the characters are steered to the goal.
    ASSERT_TRUE(WaitUntil([&] { return challenge.RunStarted(); }, 5));

    RunToGoal(1);
    RunToGoal(2);
    const Ref<ChallengeScoreboard> board = Scene::Find<ChallengeScoreboard>();
    ASSERT_TRUE(board);
    ASSERT_TRUE(WaitUntil([&] { return board->IsActuallyVisible() && !board->DrawingScore; }, 20));
    RunSeconds(3);  // The bars fill slower as they near their ends.
    ShootOnBothScreens("challenge_board");
}

/// The treehouse, reached from the title as a player does, once its rules are on the tablet.
class HudInTheTreehouseTest : public OnBothScreens<TreehouseWalk> {
protected:
    void PlayHere() {
        TreehouseWalk::PlayHere();
        // A failed ASSERT inside the base call returns from that call only. This check stops here
        // as well, before lastInstance is used without a treehouse behind it.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(WaitUntil([] { return LevelSelectController::lastInstance->RuleBookInitialized(); }));
    }
};

TEST_F(HudInTheTreehouseTest, UnusualModifiersShowWhileTheRulesTabletIsOpen) {
    PlayHere();
    const Ref<ModsDisplayController> mods = Scene::Find<ModsDisplayController>();
    ASSERT_TRUE(mods);
    InventoryBook& book = *LevelSelectController::lastInstance->GameRuleBook;

    Modifiers& modifiers = Modifiers::GetInstance();
    // A value other than 0 makes this modifier unusual, which gives the display something to show
    // when the tablet opens.
    modifiers.JumpSpeedMode = 1;
    Tap(KeyCode::Escape);
    ASSERT_TRUE(WaitUntil([&] { return book.Visible && book.CurrentScreenpage == book.TabletPage; }, 5));
    ASSERT_TRUE(WaitUntil([&] { return mods->Shown(); }, 2)) << "the open rules page brings up the unusual";
    RunSeconds(3);
    EXPECT_TRUE(mods->Shown()) << "held while the page is open, past its stay";
    EXPECT_EQ(mods->Opacity(), 1);
    ShootOnBothScreens("treehouse_mods");
    // The overlap is measured in a loop of its own because ShootOnBothScreens has already gone
    // back to the wide size. Both rectangles are taken anew after each resize, since the layout
    // moves with the screen.
    for (const IVec2& size : {Wide, Squarer}) {
        Screen::SetSize(size);
        RunFrames(2);
        const Rect note = UiRect::Of(*mods->GetObject().FindChild("Side/Frame/Note")).WorldRect();
        const Rect tablet = UiRect::Of(*book.TabletPage->GetObject().FindChild("Glass")).WorldRect();
        EXPECT_FALSE(note.Overlaps(tablet)) << "the note lies beside the tablet at " << size.x << "x" << size.y;
    }
    Screen::SetSize(Wide);

    Tap(KeyCode::Escape);
    ASSERT_TRUE(WaitUntil([&] { return !book.Visible; }, 5));
    EXPECT_TRUE(WaitUntil([&] { return !mods->Shown(); }, 2)) << "gone once the page closes";
    modifiers.JumpSpeedMode = 0;
}

}  // namespace
}  // namespace brambleton
