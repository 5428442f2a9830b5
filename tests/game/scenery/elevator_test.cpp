/*
 * Rides the lift of a small test stage and checks that its cage carries a character, holds still
 * in a pause and returns to the bottom between runs. Much of it turns on the velocity the lift
 * reports to its riders, which is measured from the cage's movement and so must not count the jump
 * from one run's end to the next one's start. The online test folds height and velocity of each
 * step into a hash and compares it between two peers.
 */
#include "engine/anim/animator.h"
#include "engine/scene/scene.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/scenery/movers/elevator_move.h"
#include "quick_rounds.h"

namespace brambleton {
namespace {

constexpr const char* LiftScene = "test/stage/lift";

class ElevatorTest : public QuickRounds {
protected:
    explicit ElevatorTest(int peers = 1) : QuickRounds(peers) {}

    static ElevatorMove& Elevator() { return *Scene::Find<ElevatorMove>(); }
    static Object& Cage() { return *Scene::FindPath("Lift/Cage"); }
    // Measured from the cage's parent, so 0 is the bottom of the shaft wherever the lift stands in
    // the level.
    static float Height() { return Cage().LocalPosition().y; }
};

TEST_F(ElevatorTest, CarriesItsRiderWithoutAFlingStopsInAPauseAndWaitsAtTheBottomForTheNextRun) {
    StartMatch(GameMode::PARTY, 1, LiftScene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    // The lift does not move from the first moment of the play phase, so each test waits for the
    // animation before it measures.
    ASSERT_TRUE(WaitUntil([] { return Elevator().Animating(); }, 20));
    EXPECT_EQ(Elevator().Velocity(), Vec2(0)) << "the first measurement of a run only notes where the cage is";

    Character& rider = CharacterOf(1);
    // Set down a little above the floor, so that the character lands on the cage by itself and is
    // then found standing on it.
    rider.PositionCharacter(Cage().Position() + Vec3(0, 0.3f, 0), false);
    ASSERT_TRUE(WaitUntil([&] { return rider.IsStandingOn(&Elevator().GetObject()); }, 2));
    float fastest = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            fastest = std::max(fastest, glm::length(Elevator().Velocity()));
            // Checked at every poll on the way up, so a rider who is thrown off and lands again
            // still fails.
            EXPECT_LT(std::abs(rider.GetObject().Position().y - Cage().Position().y), 1.0f) << "it rides along";
            return Height() > 5;
        },
        6));
    EXPECT_LT(fastest, 6) << "riders are told only the cage's own speed";
    EXPECT_TRUE(rider.IsStandingOn(&Elevator().GetObject()));

    Press(1, PauseButton);
    ASSERT_TRUE(WaitUntil([] { return GameState::GetInstance().Paused; }, 2));
    const float held = Height();
    RunSeconds(1);
    EXPECT_EQ(Height(), held) << "a pause holds the lift";
    Press(1, PauseButton);
    ASSERT_TRUE(WaitUntil([] { return !GameState::GetInstance().Paused; }, 2));

    // Ends the run with the cage high up, which is the state that the second half of the test
    // needs.
    RunIntoPit(1);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 30));
    EXPECT_FALSE(Elevator().Animating());
    ASSERT_TRUE(WaitUntil([] { return Height() < 0.01f; }, 3)) << "back at the bottom for the next run";
    EXPECT_EQ(Elevator().Velocity(), Vec2(0));

    // The last run left off high up; the next is measured from where the cage stands now.
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    ASSERT_TRUE(WaitUntil([] { return Elevator().Animating(); }, 20));
    float fastestAfterStart = 0;
    // Half a second of single steps. Measured against the old place, a cage reset from height 5 to
    // 0 would seem to move 5 units in a sixtieth of a second, a speed of 300, far over the limit
    // of 1.
    for (int step = 0; step < 30; ++step) {
        RunFrames();
        fastestAfterStart = std::max(fastestAfterStart, glm::length(Elevator().Velocity()));
    }
    EXPECT_LT(fastestAfterStart, 1) << "no fling as the run starts";
}

/// Two peers, each with one player.
class ElevatorOnline : public ElevatorTest {
protected:
    // Runs of 2 seconds let ten rounds fit into the wait of the test.
    ElevatorOnline() : ElevatorTest(2) { rules.RunTimerLimit = 2; }
};

TEST_F(ElevatorOnline, BothPeersLiftAlikeAfterTenRounds) {
    Gather();
    Launch(GameMode::PARTY, LiftScene);
    ASSERT_TRUE(WaitUntil([] { return Match().RoundNumber() >= 10; }, 600));
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    ASSERT_TRUE(WaitUntil([] { return Elevator().Animating(); }, 20));
    // Each step of the way, the same time into the run on each peer, counted in steps: the cage and what it tells
    // its riders.
    uint64_t path = 1469598103934665603ULL;
    const auto note = [&path](float value) {
        // Rounded to thousandths, so 1.2346 counts as 1235. Order matters in the hash, so a peer
        // that is one step behind while the cage moves gets another result.
        path = (path ^ static_cast<uint64_t>(std::lround(value * 1000))) * 1099511628211ULL;
    };
    for (int step = 0; step < 150; ++step) {
        RunFrames();
        note(Height());
        note(Elevator().Velocity().y);
    }
    // In thousandths as well: more than 100 means higher than 0.1 units. Without it, two lifts
    // that both stood still would pass as alike.
    const auto reached = static_cast<uint64_t>(std::lround(Height() * 1000));
    EXPECT_GT(reached, 100u) << "well on its way up";
    const std::vector<uint64_t> paths = peers.Share(path);
    EXPECT_EQ(paths[0], paths[1]) << "the same way up, step by step";
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
