/*
 * Plays the raft level and checks its cycle of day and night, the bell that hangs over the raft by
 * night, and the tentacles that come up when the bell is struck. The end of a run turns day into
 * night or back, which brings the bell down or lifts it away. A strike starts an attack from a
 * seed, and the bell then rests before it returns. AttackLog is polled frame by frame to record an
 * attack, so that its gaps can be measured and two peers can compare what they saw.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/template.h"
#include "engine/scene/frame/time.h"
#include "engine/scene/scene.h"
#include "game/character/character.h"
#include "game/core/util/synced_random.h"
#include "game/match/game_control.h"
#include "game/scenery/raft/kraken_tentacle.h"
#include "game/scenery/raft/kraken_trigger.h"
#include "game/scenery/raft/raft_day_night_cycle.h"
#include "game/scenery/raft/raft_level_logic.h"
#include "game/scenery/raft/tentacle.h"
#include "game/scenery/raft/tentacles_manager.h"
#include "game/stage/camera/camera_shaker.h"
#include "quick_rounds.h"

namespace brambleton {
namespace {

constexpr const char* RaftScene = "Raft";

/// Notes when each tentacle of an attack came up, and where and how.
struct AttackLog {
    struct Entry {
        double at;
        float x;
        int attack;
        int side;
    };

    // Logs a tentacle when its state goes from 0 to something else, so it has to be called every
    // frame: one that rose and sank between two looks would be missed. A tentacle seen for the
    // first time counts as having been down before, so one that is already up is logged too.
    void Look() {
        for (const Ref<KrakenTentacle>& tentacle : Scene::FindAll<KrakenTentacle>()) {
            const int state = tentacle->GetObject().FindChild("Pivot")->Find<Animator>()->GetInt("state");
            const bool up = state != 0;
            bool& was = seenUp[tentacle.Get()];
            if (up && !was) {
                entries.push_back({Time::ExactNow(), tentacle->GetObject().Position().x, state, tentacle->Side()});
            }
            was = up;
        }
    }

    uint64_t Hash() const {
        uint64_t hash = 1469598103934665603ULL;
        for (const Entry& entry : entries) {
            // The time is left out, since it comes from each peer's own clock; the online test
            // compares the gaps with a tolerance instead. Positions are rounded to hundredths, so
            // x = -3.456 enters as -346 and tiny float differences rarely matter.
            for (const double value : {entry.x * 100.0, double(entry.attack), double(entry.side)}) {
                hash = (hash ^ static_cast<uint64_t>(std::llround(value))) * 1099511628211ULL;
            }
        }
        return hash;
    }

    // The pointer serves as an identity for the tentacle and is not dereferenced.
    std::map<const KrakenTentacle*, bool> seenUp;
    std::vector<Entry> entries;
};

class RaftTest : public QuickRounds {
protected:
    explicit RaftTest(int peers = 1) : QuickRounds(peers) {}

    static KrakenTrigger& Bell() { return *Scene::Find<KrakenTrigger>(); }
    static RaftDayNightCycle& Cycle() { return *RaftDayNightCycle::instance(); }
    // The height above the place where the bell hangs in view: 0 when it is down, HiddenRise when
    // it is out of sight.
    static float BellHeight() { return Bell().GetObject().Position().y - Bell().VisiblePosition().y; }

    // Gives the lowest player number that plays on this peer, or 0 if there is none.
    static int LocalPlayer() {
        for (int number = 1; number <= 4; ++number) {
            if (PlaysHere(number)) return number;
        }
        return 0;
    }

    /// Over the first gap and the second, onto the raft under the bell.
    void RunOntoTheRaft(int player) {
        Character& runner = CharacterOf(player);
        SteerUntil(player, {1, 0}, [&] {
            const float x = runner.GetObject().Position().x;
            // There is one jump window for each gap. Outside them the button is released, so the
            // second jump is a fresh press.
            if ((x > -22.7f && x < -19.5f) || (x > -12.7f && x < -10)) {
                PadOf(player).Hold(AcceptButton);
            } else {
                PadOf(player).Release(AcceptButton);
            }
            // Striking the bell ends the steering too, as do a death and reaching the raft, so the
            // caller has to check which of them happened.
            return x > -5 || runner.Dying() || runner.Dead() || Bell().Simulated();
        });
        PadOf(player).Release(AcceptButton);
    }
};

TEST_F(RaftTest, TheFirstRunIsByDayWithNoBellAndItsEndBringsNightAndTheBellWithinASecond) {
    // The runner just stops on the raft, so a clock of five seconds is what ends the run.
    rules.RunTimerLimit = 5;
    StartMatch(GameMode::PARTY, 1, RaftScene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    EXPECT_EQ(Cycle().dayNightProgress, 0);
    EXPECT_FALSE(Bell().Active());
    EXPECT_FLOAT_EQ(BellHeight(), KrakenTrigger::HiddenRise) << "the bell waits out of sight by day";
    EXPECT_FALSE(Scene::Find<RaftLevelLogic>()->HighTide());
    RunOntoTheRaft(1);
    EXPECT_FALSE(Bell().Simulated()) << "by day there is nothing to strike";

    // The test waits for any phase other than PLAY, so the second that follows is counted from the
    // end of the run itself.
    ASSERT_TRUE(WaitUntil([] { return GameControl::Current()->Phase() != GamePhase::PLAY; }, 10));
    RunSeconds(1);
    EXPECT_EQ(Cycle().dayNightProgress, 1) << "night has fallen";
    EXPECT_TRUE(Scene::Find<RaftLevelLogic>()->HighTide());
    EXPECT_TRUE(Bell().Active());
    EXPECT_NEAR(BellHeight(), 0, 0.5f) << "the bell has come down 25 units to hang over the raft";
    RunSeconds(1);
    EXPECT_NEAR(BellHeight(), 0, 0.05f);
    Screenshot("raft_night_building");

    // The second run is left to its clock as well; nobody moves, and its end turns the night back
    // into day.
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60));
    RunSeconds(1.5);
    EXPECT_EQ(Cycle().dayNightProgress, 0) << "the next end of a run brings the day back";
    EXPECT_FALSE(Bell().Active());
    EXPECT_NEAR(BellHeight(), KrakenTrigger::HiddenRise, 0.5f);
}

TEST_F(RaftTest, AStruckBellRestsThirtySecondsAfterTheLastTentacleAndComesBackWhileTheTideIsHigh) {
    StartMatch(GameMode::PARTY, 1, RaftScene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    // The first run is by day, when the bell is away, so it is brought out by hand.
    Bell().SetActive(true, true);
    ASSERT_TRUE(Bell().Active());
    Bell().RpcTriggerTentacles(12345);
    // The bell is already in an attack, so this seed must have no effect. A second attack would
    // show up as extra tentacles or as gaps that are too short.
    Bell().RpcTriggerTentacles(999);
    RunFrames(2);
    ASSERT_TRUE(Bell().Simulated());
    RunSeconds(0.3);
    EXPECT_NEAR(BellHeight(), KrakenTrigger::HiddenRise, 1) << "a struck bell flies up out of sight";

    AttackLog log;
    const double struck = Time::ExactNow();
    // The ten seconds keep the loop from running forever if fewer than four tentacles come; the
    // assertion after it then reports the count.
    while (log.entries.size() < 4 && Time::ExactNow() - struck < 10) {
        RunFrames();
        log.Look();
    }
    ASSERT_EQ(log.entries.size(), 4u) << "four tentacles, one attack: the second seed was ignored";
    for (size_t i = 1; i < log.entries.size(); ++i) {
        const double gap = log.entries[i].at - log.entries[i - 1].at;
        // The gaps lie between 0.5 and 1.2 seconds. A rise is noticed on a frame, so the limits
        // allow 0.02, a little more than one frame at 60 a second.
        EXPECT_GE(gap, 0.5 - 0.02);
        EXPECT_LT(gap, 1.2 + 0.02);
    }
    // Counts how often each attack was drawn; among four tentacles none may come more than twice.
    std::map<int, int> uses;
    for (const AttackLog::Entry& entry : log.entries) ++uses[entry.attack];
    for (const auto& [attack, count] : uses) EXPECT_LE(count, 2) << "attack " << attack;

    // After the last tentacle, one more gap, then the rest.
    RunSeconds(1.2 + 29);
    EXPECT_NEAR(BellHeight(), KrakenTrigger::HiddenRise, 1) << "still resting";
    // Now 33.4 seconds have passed. Even the longest gap and the rest end at 1.2 + 30 = 31.2,
    // which leaves time for the bell to come down.
    RunSeconds(1 + 1.2 + 1);
    EXPECT_NEAR(BellHeight(), 0, 0.1f) << "back over the raft";
    RunSeconds(0.5);
    EXPECT_FALSE(Bell().Simulated()) << "and ready to be struck again";
}

TEST_F(RaftTest, ALowTideDuringTheAttackLiftsTheBellAndKeepsItAwayWhenTheRestEnds) {
    StartMatch(GameMode::PARTY, 1, RaftScene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    Bell().SetActive(true, true);
    Bell().RpcTriggerTentacles(4242);
    // Two seconds into the attack the tentacles are still coming, so the tide drops in the middle
    // of it.
    RunSeconds(2);
    ASSERT_TRUE(Bell().Simulated());

    Bell().SetActive(false, false);
    EXPECT_FALSE(Bell().Simulated()) << "the tide has taken the bell, attack or not";
    RunSeconds(1.5);
    EXPECT_NEAR(BellHeight(), KrakenTrigger::HiddenRise, 0.5f);
    // Four tentacles and their gaps, then the rest: by then the tide is still low, so the bell stays away.
    RunSeconds(4 * 1.2 + 30 + 2);
    EXPECT_NEAR(BellHeight(), KrakenTrigger::HiddenRise, 0.01f);
    EXPECT_FALSE(Bell().Simulated());

    // High tide again: the bell comes down, ready for the next runner.
    Bell().SetActive(true, false);
    RunSeconds(1.5);
    EXPECT_NEAR(BellHeight(), 0, 0.01f);
    EXPECT_FALSE(Bell().Simulated());
}

TEST_F(RaftTest, ASwayingTentacleRisesSwaysAndSinksAsItsSourceDraws) {
    StartMatch(GameMode::PARTY, 1, RaftScene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    Object& sea = *Scene::FindPath("Kraken");
    const Template<Tentacle> swaying("scenery/raft/swaying_tentacle");
    std::vector<Ref<Tentacle>> tentacles;
    for (int i = 0; i < 2; ++i) {
        tentacles.push_back(swaying.Instantiate({.parent = &sea}));
        // Each tentacle gets a source of its own with the same seed. If they shared one, their
        // draws would alternate and the two would differ.
        tentacles[i]->SetRandom(std::make_shared<SyncedRandom>(7));
    }
    RunFrames();
    Tentacle& tentacle = *tentacles[0];
    EXPECT_FALSE(tentacle.CheckIsSimulating()) << "nothing moves before it is started";
    // Just the first tentacle shows a warning, yet the two must still match below, so the warning
    // may not upset the draws made at the start.
    tentacle.ShowWarning();
    RunFrames();
    for (const Ref<Tentacle>& each : tentacles) each->StartTentacle();
    EXPECT_EQ(tentacles[0]->EndHeight(), tentacles[1]->EndHeight()) << "one seed, one tentacle";
    EXPECT_EQ(tentacles[0]->SimulationTime(), tentacles[1]->SimulationTime());
    EXPECT_GE(tentacle.EndHeight(), -10.5f);
    EXPECT_LT(tentacle.EndHeight(), 0);
    // The time is drawn as 0.8 to 1.3 times 20 seconds, which is 16 to 26.
    EXPECT_GE(tentacle.SimulationTime(), 20 * 0.8f);
    EXPECT_LT(tentacle.SimulationTime(), 20 * 1.3f);
    EXPECT_TRUE(tentacle.CheckIsSimulating());

    const auto height = [&] { return tentacle.GetObject().LocalPosition().y; };
    RunSeconds(0.5);
    // The rise begins at -25 and takes a second. With an end height of -5, half a second gives -25
    // + 20 * 0.5 = -15.
    EXPECT_NEAR(height(), -25 + (tentacle.EndHeight() + 25) * 0.5f, 0.5f) << "half way up after half a second";
    RunSeconds(2);
    // After the rise the tentacle sways up to half a unit either side of its end height, with a
    // little room for rounding.
    EXPECT_GE(height(), tentacle.EndHeight() - 0.5f - 0.01f);
    EXPECT_LE(height(), tentacle.EndHeight() + 0.5f + 0.01f);
    EXPECT_NEAR(height(), tentacles[1]->GetObject().LocalPosition().y, 0.001f);
    // 2.5 seconds have passed since the start, and the check is due 1.5 before the end. With a
    // time of 20 this waits 16 seconds, up to 18.5.
    RunSeconds(tentacle.SimulationTime() - 2.5f - 1.5f);
    EXPECT_NEAR(height(), -25 + (tentacle.EndHeight() + 25) * 0.5f, 0.5f)
        << "half way down, a second and a half before the end";
    // This goes half a second past the end, when the tentacle is down again and has stopped.
    RunSeconds(2);
    EXPECT_FALSE(tentacle.CheckIsSimulating());
    EXPECT_LT(height(), -24);
}

/// Two peers, each with one player.
class RaftOnline : public RaftTest {
protected:
    // The clock ends the first run on its own, which is how night comes in the online test.
    RaftOnline() : RaftTest(2) { rules.RunTimerLimit = 5; }
};

TEST_F(RaftOnline, TheBellStruckByNightGivesBothPeersTheSameShakeAndTentacles) {
    Gather();
    Launch(GameMode::PARTY, RaftScene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 30));
    // The clock is switched off before the second run, so that the run cannot end while the attack
    // is being watched.
    rules.RunTimerLimit = 0;
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    ASSERT_TRUE(Bell().Active());

    // The host alone moves. The other peer waits below until the strike has reached its own bell.
    if (peers.IsHost()) RunOntoTheRaft(LocalPlayer());
    ASSERT_TRUE(WaitUntil([] { return Bell().Simulated(); }, 10)) << "the host's runner struck the bell";
    // Each peer takes the moment at which it saw the strike, so the delay to the first tentacle is
    // measured on one clock.
    const double struck = Time::ExactNow();
    RunFrames();
    const CameraShaker& shaker = *Scene::Find<CameraShaker>();
    EXPECT_NEAR(shaker.TimeLeft(), 4, 0.1f);
    EXPECT_FLOAT_EQ(shaker.shakeAmount, 0.2f);

    AttackLog log;
    while (log.entries.size() < 4 && Time::ExactNow() - struck < 10) {
        RunFrames();
        log.Look();
    }
    ASSERT_EQ(log.entries.size(), 4u);
    EXPECT_NEAR(log.entries[0].at - struck, 1.5, 0.05) << "the first tentacle after a second and a half";
    std::vector<uint64_t> gaps;
    for (size_t i = 1; i < log.entries.size(); ++i) {
        const double gap = log.entries[i].at - log.entries[i - 1].at;
        EXPECT_GE(gap, 0.5 - 0.02);
        EXPECT_LT(gap, 1.2 + 0.02);
        // Gaps are turned into whole frames at 60 a second, so 0.75 seconds becomes 45.
        gaps.push_back(static_cast<uint64_t>(std::llround(gap * 60)));
    }
    const std::vector<uint64_t> hashes = peers.Share(log.Hash());
    EXPECT_EQ(hashes[0], hashes[1]) << "the same tentacles at the same places with the same attacks";
    for (const uint64_t gap : gaps) {
        // Both peers have asserted four entries, so both hold three gaps and make the same number
        // of Share calls.
        const std::vector<uint64_t> both = peers.Share(gap);
        // A rise may be noticed one frame earlier on one peer than on the other, so the gaps may
        // differ by one.
        EXPECT_NEAR(double(both[0]), double(both[1]), 1) << "the same gaps, in frames";
    }
    if (peers.IsHost()) Screenshot("raft_kraken");
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
