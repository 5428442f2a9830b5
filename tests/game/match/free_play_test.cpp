/*
 * Plays free play matches on one machine and across three peers, where each player switches
 * between building with a cursor and running with a character. The fixture's helpers start the
 * match and make those switches by holding the back button, then wait until the new state shows.
 * The tests read the phase, which stays PLACE while anyone builds, and count respawns and level
 * resets through game events. In the online tests the peers run the same body and meet at agreed
 * points, while steps for one player are guarded by where that player plays.
 */
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/piece_events.h"
#include "game/cursors/pickable_block.h"
#include "game/cursors/piece_placement_cursor.h"
#include "game/hud/banners/freeplay_full_message.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/pieces/active_block.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/goal_block.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

// Counts from the moment it is constructed, so tests create it after the switches to running and
// see just the events caused by what follows.
class ResetCounter : public Tracked, public IGameEventListener {
public:
    ResetCounter() { GameEventManager::ChangeListener<LevelResetEvent, FreePlayCharacterRespawnEvent>(this, true); }
    // Whatever is not a level reset counts as a respawn, which holds because the constructor
    // subscribes to these two types alone. Another subscription would need its own branch here.
    void handleEvent(const GameEvent& event) override { ++(event.Is<LevelResetEvent>() ? levelResets : respawns); }

    int levelResets = 0;
    int respawns = 0;
};

class FreePlayTest : public MatchTest {
protected:
    using MatchTest::MatchTest;

    void StartBuilding(int couchPlayers = 1) {
        StartMatch(GameMode::FREEPLAY, couchPlayers);
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    }

    // Holds the button until the character is enabled, then waits for that state again, so that a
    // peer where the player is remote also has its own copy of the character running before the
    // test goes on.
    void SwitchToRunning(int number) {
        const auto runs = [=] { return CharacterOf(number).Enabled(); };
        HoldUntil(number, BackButton, runs);
        ASSERT_TRUE(WaitUntil(runs));
        RunFrames(3);
    }

    void SwitchToBuilding(int number) {
        const auto builds = [=] { return CursorOf(number).Enabled(); };
        HoldUntil(number, BackButton, builds);
        ASSERT_TRUE(WaitUntil(builds));
    }

    // Being near the start is not enough: the character must also be enabled and alive, so a
    // disabled or dead one lying there does not pass for respawned.
    static bool IsAtTheStart(int number) {
        const Character& character = CharacterOf(number);
        return character.Enabled() && !character.Dead() &&
               glm::distance(character.GetObject().Position2D(), Vec2(-10.7f, 1)) < 1;
    }
};

TEST_F(FreePlayTest, EveryoneBeginsByBuildingWithCursorsOnACircle) {
    StartBuilding(3);
    // Points on a circle of radius 2 around (0, 6), a third of a turn apart: player 2 stands at
    // 120 degrees, so x = 2 * -0.5 = -1 and y = 6 + 2 * 0.87 = 7.73.
    const Vec2 places[] = {{2, 6}, {-1, 7.73f}, {-1, 4.27f}};
    for (int number = 1; number <= 3; ++number) {
        EXPECT_TRUE(CursorOf(number).Enabled());
        EXPECT_FALSE(CharacterOf(number).Enabled());
        EXPECT_LT(glm::distance(CursorOf(number).GetObject().Position2D(), places[number - 1]), 0.01f);
    }
    MoveCursorTo(2, {-6, 3});
    RunSeconds(1);
    PadOf(2).Hold(BackButton);
    // Long enough for the hold to be under way in the screenshot, but short of the switch. The two
    // seconds after the release would reveal a switch that went on by itself.
    RunSeconds(0.6);
    Screenshot("free_play_building");
    PadOf(2).Release(BackButton);
    RunSeconds(2);
    EXPECT_TRUE(CursorOf(2).Enabled()) << "letting go early switches nothing";
}

TEST_F(FreePlayTest, TrapsWorkOnlyWhileNobodyBuilds) {
    StartBuilding(2);
    Ref<ActiveBlock> trap = Object::Create("Trap")->Add<ActiveBlock>();
    trap->Place(1);

    // With player 2 still building, player 1 already runs but the phase stays PLACE, which keeps
    // the trap idle and the runner invincible.
    SwitchToRunning(1);
    EXPECT_TRUE(IsAtTheStart(1));
    EXPECT_TRUE(CharacterOf(1).Invincible());
    EXPECT_EQ(Match().Phase(), GamePhase::PLACE);
    EXPECT_FALSE(trap->Active());

    SwitchToRunning(2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    SteerUntil(2, {1, 0}, [] { return CharacterOf(2).GetObject().Position().x > -3; });
    EXPECT_TRUE(trap->Active());
    Screenshot("free_play_running");

    // One player going back to building is enough to end the run phase for both, yet player 2
    // keeps the running character.
    SwitchToBuilding(1);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    EXPECT_FALSE(trap->Active());
    EXPECT_TRUE(CursorOf(1).Enabled());
    EXPECT_FALSE(CharacterOf(1).Enabled());
    EXPECT_TRUE(CharacterOf(2).Enabled());
}

TEST_F(FreePlayTest, TheGaugeOfFullnessCountsThePiecesWhileBuildingAndHidesWhileRunning) {
    StartBuilding(1);
    const Ref<FreeplayFullMessage> gauge = Scene::Find<FreeplayFullMessage>();
    ASSERT_TRUE(gauge) << "the free play controller brings its gauge into the level";
    const Ref<Object> holder = gauge->GetObject().FindChild("Holder");
    const auto percent = [&] { return gauge->GetObject().FindChild("Holder/Plate/Percent")->Find<Label>()->Text(); };
    EXPECT_TRUE(holder->IsActive());
    EXPECT_EQ(percent(), "0%");

    Ref<ActiveBlock> piece = Object::Create("Plank")->Add<ActiveBlock>();
    // A cost of 100 has to read as 20%, a fifth of what the gauge calls full. The cost is set
    // before Place, and two frames pass before the label is read.
    piece->placementCost = 100;
    piece->Place(1);
    RunFrames(2);
    EXPECT_EQ(percent(), "20%");
    Screenshot("free_play_fullness");

    SwitchToRunning(1);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    EXPECT_FALSE(holder->IsActive()) << "the gauge is for building";
}

TEST_F(FreePlayTest, ALonePlayerStartsAgainInAResetLevelAfterTheGoalAndAfterDying) {
    StartBuilding();
    SwitchToRunning(1);
    ResetCounter seen;

    RunToGoal(1);
    RunSeconds(1);
    // The respawn does not follow the goal at once: a second later there is still none, and the
    // wait below picks it up.
    EXPECT_EQ(seen.respawns, 0);
    ASSERT_TRUE(WaitUntil([&] { return seen.respawns == 1; }));
    EXPECT_TRUE(IsAtTheStart(1));
    // With nobody else running, each respawn comes with one level reset, so both counts rise
    // together, here after the goal and below after the pit.
    EXPECT_EQ(seen.levelResets, 1);

    RunIntoPit(1);
    ASSERT_TRUE(WaitUntil([&] { return seen.respawns == 2; }));
    EXPECT_TRUE(IsAtTheStart(1));
    EXPECT_EQ(seen.levelResets, 2);
}

TEST_F(FreePlayTest, TheDeadWaitWhileTheStartIsCoveredAndDoNotResetOthersLevel) {
    StartBuilding(2);
    SwitchToRunning(1);
    SwitchToRunning(2);
    ResetCounter seen;
    // The hold is sent before the death, so the respawn is already blocked when it falls due. Five
    // seconds later the character is still dead, and releasing the hold brings it back.
    GameEventManager::SendEvent(HoldRespawnEvent{true});
    RunIntoPit(1);
    RunSeconds(5);
    EXPECT_TRUE(CharacterOf(1).Dead());

    GameEventManager::SendEvent(HoldRespawnEvent{false});
    ASSERT_TRUE(WaitUntil([&] { return seen.respawns == 1; }));
    EXPECT_TRUE(IsAtTheStart(1));
    // Player 2 is still in the level, so player 1's respawn must leave it as it is.
    EXPECT_EQ(seen.levelResets, 0);
}

class OnlineFreePlayTest : public FreePlayTest {
protected:
    OnlineFreePlayTest() : FreePlayTest(3, LinkQuality::Poor) {}
};

TEST_F(OnlineFreePlayTest, TheRunBeginsWhenTheOnlyBuilderVanishes) {
    StartBuilding();
    SwitchToRunning(1);
    SwitchToRunning(2);
    peers.Meet();
    EXPECT_EQ(Match().Phase(), GamePhase::PLACE);
    // Player 3's peer ends its test here. The others get up to 40 seconds to notice the silence,
    // drop the player and, with no builder left, enter PLAY.
    if (PlaysHere(3)) return peers.Unplug();

    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 40));
    EXPECT_EQ(Match().CurrentPlayerQueue().size(), 2u);
    EXPECT_EQ(Character::AllCharacters().size(), 2u);
    peers.Meet();

    ResetCounter seen;
    RunToGoal(2);
    ASSERT_TRUE(WaitUntil([&] { return seen.respawns == 1; }));
    RunSeconds(1);
    EXPECT_TRUE(IsAtTheStart(2));
    peers.Meet();

    SwitchToBuilding(2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    peers.Meet();
}

TEST_F(OnlineFreePlayTest, TheGoalInTheHandOfAPlayerWhoLeavesGoesBackAndCanStillBeReached) {
    StartBuilding();
    const Ref<GoalBlock> goal = Scene::Find<GoalBlock>();
    ASSERT_TRUE(goal);
    // Position and rotation are taken before the goal is lifted, as they are what it must return
    // to.
    const Vec2 home = goal->GetObject().Position2D();
    const Quat turn = goal->GetObject().Rotation();
    SwitchToRunning(1);
    peers.Meet();

    LiftAndCarryOff(3, *goal, {-2, 9});
    if (peers.IsHost()) Screenshot("free_play_goal_carried_off");
    peers.Meet();
    if (PlaysHere(3)) return peers.Unplug();

    ASSERT_TRUE(WaitUntil([] { return Match().CurrentPlayerQueue().size() == 2; }, 40));
    // The reference turns false if the goal is destroyed, so it is tested before Placed is asked.
    // The comparison with Scene::Find below also rules out a replacement object.
    ASSERT_TRUE(WaitUntil([&] { return goal && goal->Placed(); }, 5)) << "the goal is not lost with the leaver";
    EXPECT_LT(glm::distance(goal->GetObject().Position2D(), home), 0.01f);
    EXPECT_EQ(goal->GetObject().Rotation(), turn);
    EXPECT_EQ(Scene::Find<GoalBlock>(), goal);
    if (peers.IsHost()) Screenshot("free_play_goal_back_after_leaving");
    peers.Meet();

    // Player 1 has been running since before the goal was lifted, so this last switch is what
    // starts the run.
    SwitchToRunning(2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 40));
    ResetCounter seen;
    RunToGoal(2);
    ASSERT_TRUE(WaitUntil([&] { return seen.respawns == 1; }));
    peers.Meet();
}

TEST_F(OnlineFreePlayTest, ANewPieceInTheHandOfAPlayerWhoLeavesGoesWithThem) {
    StartBuilding();
    const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
    const Ref<PickableBlock> item = catalogue.GetPickableByIndex(catalogue.GetIndexForPlaceable("Plank"));
    // The pick is sent on player 3's peer alone; the others wait for the piece to appear in their
    // own copy of the cursor.
    if (PlaysHere(3)) GameEventManager::SendEvent(PickBlockEvent{3, item});
    ASSERT_TRUE(WaitUntil([] { return CursorOf(3).Piece(); }, 10));
    const Ref<Placeable> plank = CursorOf(3).Piece();
    peers.Meet();
    if (PlaysHere(3)) return peers.Unplug();

    ASSERT_TRUE(WaitUntil([] { return Match().CurrentPlayerQueue().size() == 2; }, 40));
    RunFrames(2);
    // Unlike the goal, which belongs to the level, a freshly picked piece must be destroyed on the
    // remaining peers, which empties this reference.
    EXPECT_FALSE(plank);
    peers.Meet();
}

/// The second player at a client's pad leaves the match, lifting the Goal, while the client plays on: every peer lets
/// the cursor go and puts the Goal back, as it would for a machine that hangs up.
TEST_F(OnlineFreePlayTest, APlayerWhoLeavesAClientsCouchLeavesNoCursorOrPieceBehindOnAnyPeer) {
    Gather();
    // The third peer's second pad brings in player 4, so players 3 and 4 share one client.
    if (peers.Index() == 2) JoinWithPad(Animals::FOX);
    ASSERT_TRUE(WaitUntil(
        [] {
            const std::vector<Ref<LobbyPlayer>> players = Session().GetLobbyPlayers();
            return players.size() == 4 && std::ranges::all_of(players, [](const LobbyPlayer* player) {
                       return player->PlayerStatus() >= LobbyStatus::CHARACTER;
                   });
        },
        20));
    peers.Meet();
    Launch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    const Ref<GoalBlock> goal = Scene::Find<GoalBlock>();
    ASSERT_TRUE(goal);
    const Vec2 home = goal->GetObject().Position2D();
    peers.Meet();

    LiftAndCarryOff(4, *goal, {-2, 9});
    // Kept as a reference because it turns false once the cursor is destroyed, which is what the
    // wait below looks for.
    const Ref<PiecePlacementCursor> cursor = &CursorOf(4);
    peers.Meet();

    // Just the player is removed and the client stays connected, so no peer returns early and all
    // three check the outcome.
    if (PlaysHere(4)) Session().GetLobbyPlayer(4)->RemovePlayer();
    ASSERT_TRUE(WaitUntil([&] { return !cursor && Match().CurrentPlayerQueue().size() == 3; }, 40))
        << "no peer keeps the leaver's cursor";
    ASSERT_TRUE(WaitUntil([&] { return goal && goal->Placed(); }, 5));
    EXPECT_LT(glm::distance(goal->GetObject().Position2D(), home), 0.01f);
    EXPECT_TRUE(CursorOf(3).Enabled()) << "the client plays on";
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
