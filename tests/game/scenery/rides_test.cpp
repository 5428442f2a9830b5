/*
 * Plays rounds on levels with moving rides and checks that the speed a ride reports to its riders
 * stays its own, even when it jumps back to its start. The fixture looks the rides up in the
 * scene, and RideAlong puts a character on one and samples its speed frame by frame. The one-peer
 * tests go through a run and the phase after it, to see what state is left for the next. In the
 * two-peer tests each peer runs the same body, folds what it saw into a number and compares it
 * through peers.Share, so both must make the shared calls in the same order.
 */
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/scene/scene.h"
#include "game/character/character.h"
#include "game/match/game_control.h"
#include "game/net/network_surrogate.h"
#include "game/scenery/movers/measuring_mover.h"
#include "game/scenery/rides/dumb_waiter.h"
#include "game/scenery/rides/metro_train_move.h"
#include "game/scenery/rides/surfboard.h"
#include "game/scenery/rides/volcano_rock_move.h"
#include "game/scenery/rides/wave_move.h"
#include "game/scenery/rides/wave_move_v2.h"
#include "quick_rounds.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

constexpr const char* RidesScene = "test/stage/rides";
constexpr Vec3 OnTheButton{18.5f, 0.6f, 0};
// Far enough from the button, 2.5 to its left, that moving here and back makes a fresh press.
constexpr Vec3 BesideTheButton{16, 0.6f, 0};

// The lookups search the scene on each call and dereference the result unchecked, so they may be
// called only once a scene that holds the ride is loaded.
class RidesTest : public QuickRounds {
protected:
    explicit RidesTest(int peers = 1) : QuickRounds(peers) {}

    static MetroTrainMove& Train() { return *Scene::Find<MetroTrainMove>(); }
    static Object& Carriage() { return *Scene::FindPath("Train/Train"); }
    // The body of one wagon stands for the whole train here.
    static bool TrainIsSolid() { return Scene::FindPath("Train/Train/Wagon -3.1/Body")->IsActive(); }
    static VolcanoRockMove& Rock() { return *Scene::Find<VolcanoRockMove>(); }
    static Object& Slab() { return *Scene::FindPath("Rock/Rock"); }
    static DumbWaiter& Waiter() { return *Scene::Find<DumbWaiter>(); }
    // Measured in the cage's parent, so 0 is the bottom of the shaft wherever the level places it.
    static float CageHeight() { return Scene::FindPath("DumbWaiter/Cage")->LocalPosition().y; }
    static WaveMove& Wave() { return *Scene::Find<WaveMove>(); }
    static Surfboard& Board() { return *Scene::Find<Surfboard>(); }

    // Both peers call this with the same arguments, and it acts just on the one that plays the
    // character. A peer that does not play it has to wait for the effect to arrive.
    static void Put(int number, Vec3 place) {
        if (PlaysHere(number)) CharacterOf(number).PositionCharacter(place, false);
    }

    /// Rides a character on `top` for a while, and answers the fastest speed that the ride told its riders.
    template <class Ride>
    float RideAlong(Ride& ride, Object& top, float seconds) {
        Character& rider = CharacterOf(1);
        // Starts slightly above the surface, so that the character settles onto it and does not
        // begin inside it.
        rider.PositionCharacter(top.Position() + Vec3(0, 0.3f, 0), false);
        float fastest = 0;
        // One step is one frame at 60 a second, so 5 seconds make 300 samples.
        for (int step = 0; step < static_cast<int>(seconds * 60); ++step) {
            RunFrames();
            fastest = std::max(fastest, glm::length(ride.Velocity()));
            // Compares heights only: a rider that falls off the ride drops out of the range, while
            // sliding along its top is allowed.
            EXPECT_LT(std::abs(rider.GetObject().Position().y - top.Position().y), 1.0f) << "it rides along";
        }
        return fastest;
    }
};

// The second pass matters as much as the first: it begins after the train and the rock have been
// sent home, and a measurement left over from the first run would show up as a huge speed.
TEST_F(RidesTest, TheTrainAndTheRockCarryTheirRidersWithoutAFlingAndAreBackAndStillAfterEachRun) {
    StartMatch(GameMode::PARTY, 1, RidesScene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 30));
    EXPECT_FALSE(TrainIsSolid()) << "a train that does not run is not there to bump into";
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
        // Both have to be active in the same frame, because the two checks for a zero speed below
        // hold just for the first measurement, with no frame run in between.
        ASSERT_TRUE(WaitUntil([] { return Train().Active() && Rock().Active(); }, 20));
        EXPECT_TRUE(TrainIsSolid());
        EXPECT_EQ(Train().Velocity(), Vec2(0)) << "the first measurement of a run only notes where the train is";
        EXPECT_EQ(Rock().Velocity(), Vec2(0));

        // The speed must exceed 1 and stay below 6 over the 300 frames, so a single frame with a
        // wrong measurement is enough to fail.
        float fastestTrain = RideAlong(Train(), Carriage(), 5);
        EXPECT_GT(fastestTrain, 1) << "the train got going";
        EXPECT_LT(fastestTrain, 6) << "riders are told only the train's own speed";
        EXPECT_GT(Carriage().LocalPosition().x, 2) << "well on its way to the far platform";

        float fastestRock = RideAlong(Rock(), Slab(), 3);
        EXPECT_GT(fastestRock, 0.5f);
        EXPECT_LT(fastestRock, 4);

        // Dropping the only player ends the run early, while the rides are still away from home.
        RunIntoPit(1);
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 30));
        EXPECT_FALSE(TrainIsSolid());
        EXPECT_EQ(Train().Velocity(), Vec2(0));
        EXPECT_EQ(Rock().Velocity(), Vec2(0));
        // The rock gets up to 3 seconds to drift back. The train is checked after this wait, so it
        // has had the same time.
        ASSERT_TRUE(WaitUntil([] { return std::abs(Slab().LocalPosition().x) < 0.01f; }, 3)) << "the rock drifts home";
        EXPECT_LT(std::abs(Carriage().LocalPosition().x), 0.01f) << "the train is back at its first platform";
    }
}

TEST_F(RidesTest, AWagonGivesTheTrainsSpeedOnceToWhoeverLeavesIt) {
    StartMatch(GameMode::PARTY, 1, RidesScene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    ASSERT_TRUE(WaitUntil([] { return Train().Active(); }, 20));
    Character& rider = CharacterOf(1);
    // The offset of -3.1 matches the wagon named after it, so the rider stands on that wagon and
    // not on the middle of the train.
    rider.PositionCharacter(Carriage().Position() + Vec3(-3.1f, 0.3f, 0), false);
    ASSERT_TRUE(WaitUntil([] { return Train().Velocity().x > 2; }, 4)) << "the train is at speed";
    // Noted before the rider is moved, as the train may change its speed in the frames that
    // follow.
    const float trainSpeed = Train().Velocity().x;
    // Lifted off the roof, as by a jump, and held up in the air beside the line.
    rider.PositionCharacter(Carriage().Position() + Vec3(-3.1f, 4, 0), false);
    RunFrames(2);
    // Half the speed is enough, which leaves room for what the rider loses in two frames in the
    // air: with the train at 2.4 it must still move faster than 1.2.
    EXPECT_GT(rider.Velocity().x, 0.5f * trainSpeed) << "it leaves with the train's speed";
}

/// A ride of one of the built-in levels: the piece that runs it, what its riders stand on, and how fast it goes.
struct LevelRide {
    const char* scene;
    const char* piece;
    const char* top;
    float seconds;  ///< Ridden for this long, so that the run then ends with the ride away from home.
    // This and the next field bound the highest speed seen in a run, not the speed of each frame.
    // Both bounds are exclusive.
    float slowest;
    float fastest;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// LevelRide. A failing case then prints as "Metro's Train" and not as raw bytes.
void PrintTo(const LevelRide& ride, std::ostream* out) {
    *out << ride.scene << "'s " << ride.piece;
}

// The fixture already brings the test base class with it, so only the parameter interface is
// added. TestWithParam would bring in a second test base.
class LevelRideTest : public RidesTest, public testing::WithParamInterface<LevelRide> {};

TEST_P(LevelRideTest, CarriesItsRiderWithoutAFlingAndIsHomeAndStillBetweenRuns) {
    const LevelRide& ride = GetParam();
    StartMatch(GameMode::PARTY, 1, ride.scene);
    // Found through the base type, so that the same body serves trains and rocks. This reference
    // and the next are kept for both runs.
    MeasuringMover& mover = *Scene::FindPath(ride.piece)->Find<MeasuringMover>();
    Object& top = *Scene::FindPath(ride.top);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(fmt::format("run {}", run));
        // From before it sets off, so that the first measurement of the run is seen too.
        float fastest = 0;
        ASSERT_TRUE(WaitUntil(
            [&] {
                // Sampled before the return, so the frame in which the ride becomes active counts
                // as well. A jump home that was measured as movement would appear just there.
                fastest = std::max(fastest, glm::length(mover.Velocity()));
                return mover.Active();
            },
            60));
        fastest = std::max(fastest, RideAlong(mover, top, ride.seconds));

        // The ride goes on while the run winds down after the last runner has fallen.
        RunIntoPit(1);
        float awayAtTheEnd = 0;
        ASSERT_TRUE(WaitUntil([&] {
            fastest = std::max(fastest, glm::length(mover.Velocity()));
            // Overwritten in each frame that the ride is active, so it ends up with the distance
            // from home in the last active frame.
            if (mover.Active()) awayAtTheEnd = std::abs(top.LocalPosition().x);
            return !mover.Active();
        }));
        EXPECT_GT(fastest, ride.slowest) << "it got going";
        EXPECT_LT(fastest, ride.fastest) << "riders are told only its own speed";
        // A condition for the test to mean something: if the ride stopped near home, the next run
        // would start without a jump and prove nothing about it.
        ASSERT_GT(awayAtTheEnd, 1) << "the run ends with it away from home, so that the next one begins with a jump";
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 30));
        EXPECT_EQ(mover.Velocity(), Vec2(0));
        ASSERT_TRUE(WaitUntil([&] { return std::abs(top.LocalPosition().x) < 0.01f; }, 3)) << "it goes home";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRideTest,
                         testing::Values(LevelRide{"Metro", "Train", "Train/Train", 10, 2, 9},
                                         LevelRide{"Volcano", "West Raft", "West Raft/Rock", 8, 0.3f, 4},
                                         LevelRide{"Volcano", "East Raft", "East Raft/Rock", 8, 0.3f, 4}),
                         [](const testing::TestParamInfo<LevelRide>& info) {
                             // GoogleTest does not accept spaces in test names, so "Volcano" and
                             // "West Raft" become "Volcano_WestRaft". The names must also differ
                             // from each other, which the piece takes care of for the two rafts.
                             std::string name = std::string(info.param.scene) + "_" + info.param.piece;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(RidesTest, TheWaveWaitsOnceRollsPicksUpTheBoardAndComesBackWithoutAFling) {
    StartMatch(GameMode::PARTY, 1, RidesScene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    ASSERT_TRUE(WaitUntil([] { return Wave().Active(); }, 20));
    // Read while the wave is still waiting, so this is the place it was put at. The later checks
    // measure from it.
    const Vec3 home = Wave().GetObject().Position();
    // Has to exist before the wave reaches the board, or the message of the pickup would not be
    // counted.
    const ExpectedLog surfing("Surfing");
    RunSeconds(2);
    // Compared exactly: the wave must not have moved at all, not just hardly.
    EXPECT_EQ(Wave().GetObject().Position(), home) << "the wave waits before its first roll";
    ASSERT_TRUE(WaitUntil([] { return Board().Surfing(); }, 6)) << "the wave reaches the board";
    ASSERT_TRUE(WaitUntil([] { return Board().Moving(); }, 2)) << "and off it rides";
    EXPECT_TRUE(Board().Surfing());
    EXPECT_EQ(surfing.Count(), 1) << "the wave picks the board up once";
    EXPECT_GT(Wave().GetObject().Position().x, home.x + 3);

    // Past its end it starts again from where it was placed, and riders are told nothing of the jump.
    float fastest = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            // Taken before the position is tested, so the frame of the jump is included. A jump of
            // 3 units measured over a sixtieth of a second would read as 180, far above the limit
            // of 5.
            fastest = std::max(fastest, glm::length(Wave().Velocity()));
            // The wave is already more than 3 past home by now, so coming below 0.5 means that it
            // has been put back.
            return Wave().GetObject().Position().x < home.x + 0.5f;
        },
        20));
    RunFrames();
    EXPECT_EQ(Wave().Velocity(), Vec3(0)) << "the step after the jump only notes where the wave is";
    RunFrames();
    // The sequence is exact to the frame: the jump, one step that reports zero, then the full
    // speed of 4. An extra frame run in between would break these checks.
    EXPECT_NEAR(Wave().Velocity().x, 4, 0.01f) << "and the next measures its own speed again";
    EXPECT_LT(fastest, 5);

    RunIntoPit(1);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 30));
    EXPECT_EQ(Wave().GetObject().Position(), home);
    EXPECT_FALSE(Board().Surfing());
    EXPECT_FALSE(Board().Moving());
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    ASSERT_TRUE(WaitUntil([] { return Wave().Active(); }, 20));
    // Half a second is enough to tell: in the first run the wave had not moved after 2 seconds.
    RunSeconds(0.5);
    EXPECT_GT(Wave().GetObject().Position().x, home.x) << "its wait was for the first run of the level only";
}

/// Two peers, each with one player.
class RidesOnline : public RidesTest {
protected:
    // The tests of this fixture run nobody into the pit and leave it to the run timer to bring on
    // the next phase.
    RidesOnline() : RidesTest(2) { rules.RunTimerLimit = 14; }
};

TEST_F(RidesOnline, TheClientsPressSendsTheDumbWaiterOnBothPeersAlikeAndAPressOnTheWayDoesNothing) {
    Gather();
    Launch(GameMode::PARTY, RidesScene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    // The press travels through the surrogate and is made by character 2, so both have to be there
    // before it is tried.
    ASSERT_TRUE(WaitUntil([] { return Waiter().NetSurrogate != nullptr && CharacterOf(2).Enabled(); }, 5));
    ASSERT_TRUE(WaitUntil([] { return Waiter().Active(); }, 5));
    RunSeconds(0.5);
    EXPECT_FALSE(Waiter().Moving());

    Put(2, OnTheButton);
    // Each peer leaves this wait in the frame in which it sees the trip begin. Counting from there
    // takes the delay between the peers out of the comparison.
    ASSERT_TRUE(WaitUntil([] { return Waiter().Moving(); }, 3)) << "the press reaches this peer";
    // Each step of the trip, counted from the frame the trip began on this peer: the cage and what it tells riders.
    uint64_t path = 1469598103934665603ULL;
    const auto note = [&path](float value) {
        // Values are rounded to thousandths, so smaller differences between the peers do not
        // count. The multiplication after each value makes the order matter too, not just the set
        // of values.
        path = (path ^ static_cast<uint64_t>(std::lround(value * 1000))) * 1099511628211ULL;
    };
    float highest = 0;
    for (int frame = 0; frame < 240; ++frame) {
        RunFrames();
        note(CageHeight());
        note(Waiter().Velocity().y);
        highest = std::max(highest, CageHeight());
        // The player steps off one second into the trip and on again a third of a second later,
        // while the cage is still on its way.
        if (frame == 60) {
            Put(2, BesideTheButton);
        } else if (frame == 80) {
            Put(2, OnTheButton);
        }
    }
    EXPECT_GT(highest, 5) << "up to the upper hatch";
    const std::vector<uint64_t> paths = peers.Share(path);
    EXPECT_EQ(paths[0], paths[1]) << "the same trip, frame by frame, on each peer";
    ASSERT_TRUE(WaitUntil([] { return !Waiter().Moving(); }, 5)) << "the press on the way was spent for nothing";
    // The client's player is still on the button during this second, so it also shows that
    // standing there does not start another trip.
    RunSeconds(1);
    EXPECT_LT(CageHeight(), 0.01f);
    EXPECT_FALSE(Waiter().Moving());

    // The next round finds it at the bottom and idle on every peer.
    Put(2, BesideTheButton);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 30));
    ASSERT_TRUE(WaitUntil([] { return !Waiter().Moving() && CageHeight() < 0.01f; }, 3));
    peers.Meet();
}

TEST_F(RidesOnline, InTheBallroomTheClientsPressLiftsTheHostsRiderToTheBalconyAlikeOnBothPeers) {
    Gather();
    Launch(GameMode::PARTY, "Ballroom");
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    ASSERT_TRUE(WaitUntil([] { return Waiter().NetSurrogate != nullptr && CharacterOf(2).Enabled(); }, 5));
    ASSERT_TRUE(WaitUntil([] { return Waiter().Active(); }, 5));
    RunSeconds(0.5);
    // The rider gets half a second to settle on the cage before the other player presses the
    // button, so that the trip starts with it aboard.
    Put(1, {5.8f, 0.6f, 0});
    RunSeconds(0.5);
    Put(2, {3, 0.6f, 0});
    ASSERT_TRUE(WaitUntil([] { return Waiter().Moving(); }, 3)) << "the press reaches this peer";
    uint64_t path = 1469598103934665603ULL;
    float highest = 0;
    float riderFastest = 0;
    for (int frame = 0; frame < 240; ++frame) {
        RunFrames();
        path = (path ^ static_cast<uint64_t>(std::lround(CageHeight() * 1000))) * 1099511628211ULL;
        highest = std::max(highest, CageHeight());
        // The rider is followed for the first 150 frames, or 2.5 seconds, and only by the peer
        // that plays it.
        if (PlaysHere(1) && frame < 150) {
            riderFastest = std::max(riderFastest, glm::length(CharacterOf(1).Velocity()));
            EXPECT_LT(
                std::abs(CharacterOf(1).GetObject().Position().y - Scene::FindPath("DumbWaiter/Cage")->Position().y),
                1.0f)
                << "the rider stays aboard, frame " << frame;
        }
    }
    EXPECT_NEAR(highest, 7, 0.01f) << "up to the balcony";
    if (PlaysHere(1)) {
        EXPECT_GT(riderFastest, 1) << "it rode up";
        EXPECT_LT(riderFastest, 6) << "without a fling";
    }
    const std::vector<uint64_t> paths = peers.Share(path);
    EXPECT_EQ(paths[0], paths[1]) << "the same trip, frame by frame, on each peer";

    // Takes the client's player off the button before the phase changes, so that it cannot send
    // the cage up again.
    Put(2, {-10, 0.6f, 0});
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 30));
    ASSERT_TRUE(WaitUntil([] { return !Waiter().Moving() && CageHeight() < 0.01f; }, 5))
        << "at the bottom for the next";
    peers.Meet();
}

/// Frames counted from where each peer began, noted as one number that the peers compare.
class FrameTrail {
public:
    // Folds the frame number and the value into one number: frame 2 with value 1 gives 2 * 7919 +
    // 1000 = 16838. An event that comes one frame late thus changes the digest even if its value
    // is the same.
    void Note(int frame, float value) { Mix(static_cast<uint64_t>(frame) * 7919 + std::lround(value * 1000)); }

    uint64_t Digest() const { return digest; }

private:
    // Depends on the digest so far, so the same events noted in another order give another result.
    void Mix(uint64_t value) { digest = (digest ^ value) * 1099511628211ULL; }
    uint64_t digest = 1469598103934665603ULL;
};

TEST_F(RidesOnline, AtThePierTheSwellComesRoundWithoutAFlingAndTheBreakerWashesTheBoardAwayAlikeOnBothPeers) {
    // Replaces the fixture's limit before the match is launched, because the loop below needs 15
    // seconds of the run.
    rules.RunTimerLimit = 20;
    Gather();
    Launch(GameMode::PARTY, "Pier");
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    const WaveMoveV2& breaker = *Scene::Find<WaveMoveV2>();
    const Object& board = *Scene::FindPath("Stuck Board");
    const GameControl& control = Match<GameControl>();
    ASSERT_TRUE(WaitUntil([&] { return breaker.Waving() && Wave().Active(); }, 20));

    // From this peer's first frame of the run: when the board goes and comes back, when respawns are held, and the
    // wave's speed on the step after it has been brought round.
    FrameTrail trail;
    bool hidden = false;
    bool held = false;
    int wraps = 0;
    // Beyond the last frame of the loop, 899. Until a wrap is seen, the check for the step after
    // it cannot match, while the rider's speed is still being recorded.
    int wrappedAt = 10000;
    float fastest = 0;
    bool riding = false;
    float riderFastest = 0;
    for (int frame = 0; frame < 15 * 60; ++frame) {
        const float before = Wave().GetObject().Position().x;
        if (frame == 11 * 60 && PlaysHere(2)) {
            // The client's runner rides the crest as the wave nears the end of its roll.
            CharacterOf(2).PositionCharacter(Wave().GetObject().Position() + Vec3(0.5f, 0.3f, 0), false);
            riding = true;
        }
        RunFrames();
        if (frame == 5 * 60 && !PlaysHere(2)) Screenshot("pier_breaker_over_the_beach");
        fastest = std::max(fastest, glm::length(Wave().Velocity()));
        // Recorded up to three frames after the wrap, which is where a fling would show. Later
        // speeds are left out, since the crest has gone from under the rider. Only the horizontal
        // part is taken, so falling does not count.
        if (riding && frame <= wrappedAt + 3) {
            riderFastest = std::max(riderFastest, std::abs(CharacterOf(2).Velocity().x));
        }
        // Stands before the test for the wrap, which sets wrappedAt. With a wrap in frame 700 this
        // matches in frame 701, when one more step has been run.
        if (frame == wrappedAt + 1) {
            EXPECT_EQ(Wave().Velocity(), Vec3(0)) << "the step after the swell comes round only notes where it is";
            trail.Note(frame, 999);
        }
        // In its normal roll the wave moves a small way in a frame, so 30 units back within a
        // single one can only be the jump to the other end.
        if (Wave().GetObject().Position().x < before - 30) {
            ++wraps;
            wrappedAt = frame;
            trail.Note(frame, Wave().GetObject().Position().x);
        }
        // Notes changes only, and starts from a board that is in place. The values 1 and 2 here
        // and 3 and 4 below keep the kinds of event apart in the digest.
        if (!board.IsActive() != hidden) {
            hidden = !board.IsActive();
            trail.Note(frame, hidden ? 1 : 2);
        }
        if (!control.AllowRespawn != held) {
            held = !control.AllowRespawn;
            trail.Note(frame, held ? 3 : 4);
        }
    }
    // Exactly one: the loop has to be long enough to see the wave come round, and short enough not
    // to see it twice.
    EXPECT_EQ(wraps, 1) << "past the east beach the swell is brought round to the west end";
    EXPECT_LT(fastest, 5) << "riders are told only the wave's own speed";
    if (PlaysHere(2)) {
        EXPECT_GT(riderFastest, 2) << "the crest carried its rider";
        EXPECT_LT(riderFastest, 12) << "and did not fling it as the swell came round";
    }
    const std::vector<uint64_t> trails = peers.Share(trail.Digest());
    EXPECT_EQ(trails[0], trails[1]) << "the breaker and the swell keep the same time on each peer";

    // Between rounds the breaker is back out at sea, the board back in the sand and the start open again.
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 30));
    ASSERT_TRUE(WaitUntil([&] { return !breaker.Waving() && board.IsActive() && control.AllowRespawn; }, 3));
    ASSERT_TRUE(WaitUntil([] { return std::abs(Scene::FindPath("Breaker/Swell")->LocalPosition().x) < 0.01f; }, 3));
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
