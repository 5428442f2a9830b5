/*
 * Drives the meteor shower and the rising lava through played matches and checks what a player
 * would meet: when each hazard comes, how it moves, and that it is gone after a stop or reset.
 * Tests set the modifier modes first, start a match second and then step the game, since the
 * shower controller is looked up in the running scene. MeteorLog gathers each rock once and
 * RespawnHolds counts hold events, and the assertions read those two records. The online test
 * compares hashes of the log between two peers, and the last test works out from the level table
 * whether the lava can cross in time.
 */
#include <fmt/format.h>

#include <cmath>
#include <unordered_set>

#include "engine/assets/assets.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/levels/level_table.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/scenery/doomsday/doomsday_event_controller.h"
#include "game/scenery/doomsday/doomsday_lava.h"
#include "game/scenery/doomsday/doomsday_meteor.h"
#include "game/stage/level.h"
#include "quick_rounds.h"
#include "support/expected_log.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

/// The modes of the doomsday modifiers that give these delays.
constexpr int NoDelay = 1;
constexpr int FifteenSeconds = 2;

/// Notes each rock as it first appears: when, where and how it was drawn.
struct MeteorLog {
    struct Rock {
        int frame;
        Vec2 position;
        float angle;
        float scale;
    };

    // Call once after each step. Rocks are told apart by serial, so one that lives for 200 frames
    // is logged just once, with the frame number passed on its first sighting.
    void Look(int frame) {
        const Ref<DoomsdayEventController> shower = Scene::Find<DoomsdayEventController>();
        if (!shower) return;
        const std::vector<Ref<DoomsdayMeteor>> live = shower->LiveMeteors();
        // Counted before the serial check below, so it covers the rocks alive together and not
        // only the new ones.
        mostAlive = std::max(mostAlive, static_cast<int>(live.size()));
        for (const Ref<DoomsdayMeteor>& meteor : live) {
            if (!seen.insert(meteor->Serial()).second) continue;
            const Object& object = meteor->GetObject();
            // Back along its way to the line where the rocks come in, which the peers reach at their own frames.
            const float entry = GameControl::Current()->Layout()->GetCameraBounds().Max().y + 2;
            const Vec2 up(object.Up());
            const Vec2 here = object.Position2D();
            // Slides the rock along its own up axis until its height equals entry. With entry 12,
            // a rock at (3, 10) and up (0.6, 0.8), the factor is (10 - 12) / 0.8 = -2.5 and the
            // start is (4.5, 12). It needs an up axis that is not level, as up.y divides.
            const Vec2 start = here - up * ((here.y - entry) / up.y);
            rocks.push_back({frame, start, object.Angle(), object.LocalScale().x});
        }
    }

    /// Of the draws alone, and of the place each came in at.
    uint64_t Hash() const {
        // Each value is mixed into the running hash in turn, so the same rocks in another order
        // give another result. Frame and height stay out: peers see a rock at their own frames,
        // and the height is the entry line for each rock.
        uint64_t hash = 1469598103934665603ULL;
        for (const Rock& rock : rocks) {
            for (const float value : {rock.position.x, rock.angle, rock.scale}) {
                // Rounding to hundredths first hides tiny float differences: 1.234 and 1.2341 both
                // become 123. Negative values wrap round to large unsigned ones, the same way on
                // each peer.
                hash = (hash ^ static_cast<uint64_t>(std::lround(value * 100))) * 1099511628211ULL;
            }
        }
        return hash;
    }

    std::unordered_set<uint32_t> seen;
    std::vector<Rock> rocks;
    int mostAlive = 0;
};

/// Counts what the respawn hold says.
class RespawnHolds : public Tracked, public IGameEventListener {
public:
    // Counts only what is sent while the object lives, so a test makes it just before the part it
    // wants to measure, and events from the start of the match stay out.
    RespawnHolds() { GameEventManager::ChangeListener<HoldRespawnEvent>(this, true); }
    ~RespawnHolds() { GameEventManager::ChangeListener<HoldRespawnEvent>(this, false); }
    // The cast needs no check of the event's type, because this listener is registered for
    // HoldRespawnEvent alone.
    void handleEvent(const GameEvent& event) override { (event.As<HoldRespawnEvent>()->Hold ? held : freed)++; }
    int held = 0;
    int freed = 0;
};

class DoomsdayTest : public QuickRounds {
protected:
    explicit DoomsdayTest(int peers = 1) : QuickRounds(peers) {}

    // A mode of 0 leaves that hazard off. Call it before the match starts, so that the modes are
    // in place when the level sets itself up.
    static void TurnOn(int meteorMode, int lavaMode) {
        Modifiers& modifiers = Modifiers::GetInstance();
        modifiers.DoomsdayMeteorsMode = meteorMode;
        modifiers.DoomsdayLavaMode = lavaMode;
        modifiers.SetModsApplied(true);
    }

    // Needs a scene with a controller in it, so use it only once a match has started.
    static DoomsdayEventController& Shower() { return *Scene::Find<DoomsdayEventController>(); }

    /// Runs frames of one step each, noting the rocks.
    void Watch(MeteorLog& log, double seconds) {
        // Sixty frames make a second, so 150 seconds are 9000 frames. The frame number lives in
        // the fixture and runs on over several calls, which keeps gaps between rocks right across
        // them.
        for (int frame = 0; frame < seconds * 60; ++frame) {
            RunFrames();
            log.Look(frameCount++);
        }
    }

    int frameCount = 0;
};

TEST_F(DoomsdayTest, TheShowerThickensFromGapsOfOneToThreeSecondsToAtMostOneAndKeepsToThirtyRocks) {
    // With no place timer the phase can outlast the 150 seconds watched below.
    rules.UsePlaceTimer = false;
    TurnOn(NoDelay, 0);
    StartMatch(GameMode::PARTY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60));

    // Nobody runs while the players build, so the shower is started by hand and watched for as long as it likes.
    MeteorLog log;
    // Stands ready before the call that starts the shower, so the message is expected by the time
    // it is logged.
    const ExpectedLog smell("A strange smell of sulfur fills the air...");
    Shower().StartMeteors();
    Watch(log, 150);

    ASSERT_GT(log.rocks.size(), 100u);
    EXPECT_EQ(log.rocks.front().frame, 0) << "without a delay the first rock falls in the first step";
    // Still in frames here, despite the name: 90 frames divided by 60 give a gap of 1.5 seconds.
    const double second = log.rocks[1].frame - log.rocks[0].frame;
    EXPECT_GE(second / 60, 1.0);
    EXPECT_LE(second / 60, 3.0);
    for (size_t i = 1; i < log.rocks.size(); ++i) {
        const double gap = (log.rocks[i].frame - log.rocks[i - 1].frame) / 60.0;
        SCOPED_TRACE(fmt::format("rock {} after {:.2f} s", i, log.rocks[i].frame / 60.0));
        EXPECT_LE(gap, 3.0);
        // The tighter limits hold only once the earlier rock of the pair came at two minutes or
        // later, frame 7200. Before that, a gap need only stay within three seconds.
        if (log.rocks[i - 1].frame >= 120 * 60) {
            // 0.04 seconds are 2.4 frames, so the smallest gap that passes is three frames, and
            // two rocks first seen in the same step fail.
            EXPECT_GE(gap, 0.04);
            EXPECT_LE(gap, 1.0);
        }
    }
    Screenshot("doomsday_meteors");
    // However far a rock is scaled, it shows only the drawing made for its size, whose outline keeps its weight.
    for (const Ref<DoomsdayMeteor>& meteor : Shower().LiveMeteors()) {
        const std::vector<Ref<Sprite>> shown = meteor->GetObject().FindAllInChildren<Sprite>();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->GetObject().Name(), meteor->GetMeteorSizeString());
    }
    EXPECT_LE(log.mostAlive, DoomsdayEventController::MaxMeteors);
    EXPECT_GE(log.mostAlive, 10) << "the thick of the shower";

    Shower().StopMeteors();
    // One step passes before the look, so that rocks removed by the stop are gone. The
    // controller's list and the scene are checked apart, as a rock could leave the one and stay in
    // the other.
    RunFrames();
    EXPECT_TRUE(Shower().LiveMeteors().empty());
    EXPECT_FALSE(Scene::Find<DoomsdayMeteor>());
}

TEST_F(DoomsdayTest, ShowerDrawsLeaveTheGamesOwnGeneratorAlone) {
    rules.UsePlaceTimer = false;
    TurnOn(NoDelay, 0);
    StartMatch(GameMode::PARTY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60));
    // Held by value, so it keeps the generator's state from before the shower. If starting the
    // shower or its fifty draws took even one number from the game's generator, the two next
    // numbers would differ. No frame runs in between, because other game code might draw in it.
    RandomSource before = Random();
    Shower().StartMeteors();
    for (int i = 0; i < 50; ++i) Shower().GetRandomMeteorFloat();
    EXPECT_EQ(Random().Next(), before.Next());
    Shower().StopMeteors();
}

TEST_F(DoomsdayTest, LavaComesAfterItsDelayRisesAtItsSpeedHoldsInAPauseAndHoldsRespawnsOverTheStart) {
    TurnOn(0, FifteenSeconds);
    // A limit of 0 means no run clock, so the run lasts until the lava reaches the character.
    rules.RunTimerLimit = 0;
    StartMatch(GameMode::PARTY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    const RespawnHolds holds;

    // 14.8 seconds and then at most 0.4 more put the lava's arrival between 14.8 and 15.2 seconds,
    // close round the fifteen asked for.
    RunSeconds(14.8);
    EXPECT_FALSE(Shower().Lava()) << "not before fifteen seconds";
    ASSERT_TRUE(WaitUntil([&] { return Shower().Lava(); }, 0.4));
    const DoomsdayLava& lava = *Shower().Lava();
    const auto* settings = Modifiers::GetInstance().FindLavaSettingsForLevel(GameState::GetInstance().SelectedLevel);
    // A level without lava settings of its own rises at the plain speed. With a rise speed of 0.5
    // and a multiplier of 2 the lava climbs 1 unit a second, and 2 units over the two seconds
    // measured below.
    const float speed = Modifiers::GetInstance().DoomsdayLavaRiseSpeed * (settings ? settings->speedMultiplier : 1);
    const float bottom = Match().Layout()->GetCameraBounds().Min().y;
    EXPECT_LT(lava.GetObject().Position().y, bottom) << "it comes from below the level";

    float height = lava.GetObject().Position().y;
    RunSeconds(2);
    EXPECT_NEAR(lava.GetObject().Position().y - height, 2 * speed, 0.02f);

    Press(1, PauseButton);
    ASSERT_TRUE(WaitUntil([] { return GameState::GetInstance().Paused; }, 2));
    height = lava.GetObject().Position().y;
    RunSeconds(2);
    // Compared exactly, since lava that is held does not move at all, not even by a rounding
    // error.
    EXPECT_EQ(lava.GetObject().Position().y, height) << "a pause holds it";
    Press(1, PauseButton);
    // The pause must be over before the next wait, or the lava would never get to the start zone.
    ASSERT_TRUE(WaitUntil([] { return !GameState::GetInstance().Paused; }, 2));

    const ExpectedLog held("Preventing respawns due to lava in the start zone");
    ASSERT_TRUE(WaitUntil([&] { return lava.OverStartZone(); }, 30));
    Screenshot("doomsday_lava");
    EXPECT_EQ(holds.held, 1);
    EXPECT_EQ(holds.freed, 0);

    // The run ends with the character in the lava, and the lava goes with it.
    const ExpectedLog freed("Respawns are allowed again.");
    ASSERT_TRUE(WaitUntil([&] { return !Shower().Lava(); }, 20));
    // Checked again at the end, so that a hold sent twice during the climb would show, as would a
    // release without its hold.
    EXPECT_EQ(holds.held, 1);
    EXPECT_EQ(holds.freed, 1);
}

TEST_F(DoomsdayTest, AHotSeatTurnReplacesTheLavaAndItsHold) {
    TurnOn(NoDelay, FifteenSeconds);
    rules.UsePlaceTimer = false;
    StartMatch(GameMode::PARTY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60));
    const RespawnHolds holds;
    // Started by hand, as the match is still in the place phase. The wait of 16 seconds leaves one
    // to spare over the delay of fifteen.
    Shower().StartLava();
    ASSERT_TRUE(WaitUntil([&] { return Shower().Lava(); }, 16));
    const Ref<DoomsdayLava> first = Shower().Lava();
    ASSERT_TRUE(WaitUntil([&] { return first->OverStartZone(); }, 30));
    RunFrames();

    // A second start, as each hot-seat turn makes, leaves one lava and no hold behind.
    Shower().StartDoomsdayStuff();
    RunFrames();
    // The reference turns false once its object is destroyed, so this shows that the old lava
    // itself is gone and not merely replaced in the controller.
    EXPECT_FALSE(first);
    // Nothing but the removal of the first lava can have freed the respawns here, as the new one
    // is still waiting out its delay.
    EXPECT_EQ(holds.freed, 1);
    ASSERT_TRUE(WaitUntil([&] { return Shower().Lava(); }, 16));
    RunFrames();
    EXPECT_EQ(Scene::FindAll<DoomsdayLava>().size(), 1u);
    Shower().ResetDoomsdayStuff();
}

TEST_F(DoomsdayTest, AFreePlayResetClearsTheShowerOfAModifierSwitchedOffSince) {
    TurnOn(NoDelay, 0);
    StartMatch(GameMode::FREEPLAY);
    GameEventManager::SendEvent(LevelResetEvent{});
    // Rocks must be falling before the mode changes, otherwise the second reset would have nothing
    // to clear and the checks would prove nothing.
    ASSERT_TRUE(WaitUntil([] { return !Shower().LiveMeteors().empty(); }, 10));

    Modifiers::GetInstance().DoomsdayMeteorsMode = 0;
    GameEventManager::SendEvent(LevelResetEvent{});
    RunFrames();
    EXPECT_FALSE(Shower().MeteorsOn());
    EXPECT_TRUE(Shower().LiveMeteors().empty());
    EXPECT_FALSE(Scene::Find<DoomsdayMeteor>()) << "no rock of the last run stays";
}

TEST_F(DoomsdayTest, EachHotSeatTurnHasOneLavaAndFreesTheRespawnsOfTheLast) {
    TurnOn(0, NoDelay);
    rules.RunTimerLimit = 0;
    GatherOnOnePad(2);
    Launch(GameMode::CREATIVE);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    const RespawnHolds holds;
    size_t mostLava = 0;
    // Wraps each wait of this test so that the lavas are counted at every poll. A second lava that
    // lived only briefly between two turns would still raise the maximum.
    const auto watch = [&](const std::function<bool()>& until, double seconds) {
        return WaitUntil(
            [&] {
                mostLava = std::max(mostLava, Scene::FindAll<DoomsdayLava>().size());
                return until();
            },
            seconds);
    };
    // Gives the player who stands ready to start a turn, or 0 while there is none. The waits below
    // store the result in first or second and go on once it is not 0.
    const auto nextOnTurn = [] {
        for (int candidate : {1, 2}) {
            const Character& character = CharacterOf(candidate);
            if (character.Enabled() && character.Waiting && !character.Dead()) return candidate;
        }
        return 0;
    };

    int first = 0;
    ASSERT_TRUE(watch([&] { return (first = nextOnTurn()) != 0; }, 60));
    Press(first, AcceptButton);
    ASSERT_TRUE(watch([&] { return Shower().Lava() && Shower().Lava()->OverStartZone(); }, 40));
    EXPECT_EQ(holds.held, 1);
    ASSERT_TRUE(watch([&] { return !CharacterOf(first).Enabled(); }, 20)) << "the lava ends the turn";

    int second = 0;
    // Waits for the other player, since the first could otherwise be taken for the next one on
    // turn.
    ASSERT_TRUE(watch([&] { return (second = nextOnTurn()) != 0 && second != first; }, 60));
    EXPECT_EQ(holds.freed, holds.held) << "the next turn may come back again";
    Press(second, AcceptButton);
    ASSERT_TRUE(watch([&] { return Shower().Lava() && Shower().Lava()->Progress() > 5; }, 20));
    EXPECT_EQ(mostLava, 1u) << "never a second lava";
}

/// Two peers, each with one player.
class DoomsdayOnline : public DoomsdayTest {
protected:
    // The clock of 8 seconds ends each run by itself and matches the 8 * 60 frames that the test
    // watches.
    DoomsdayOnline() : DoomsdayTest(2) { rules.RunTimerLimit = 8; }
};

TEST_F(DoomsdayOnline, BothPeersSeeTheSameRocksInTheThirdRound) {
    TurnOn(NoDelay, 0);
    Gather();
    Launch(GameMode::PARTY);
    // Each pass waits for a run to begin and then to end, with a time limit for each wait, until
    // the third round is reached. The round is then checked exactly, so overshooting it fails too.
    for (int round = 1; round <= 3; ++round) {
        ASSERT_TRUE(WaitUntil([] { return Match().RoundNumber() >= 3 || Match().Phase() == GamePhase::PLAY; }, 60));
        if (Match().RoundNumber() >= 3) break;
        ASSERT_TRUE(WaitUntil([] { return Match().Phase() != GamePhase::PLAY; }, 30));
    }
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    ASSERT_EQ(Match().RoundNumber(), 3);

    MeteorLog log;
    for (int frame = 0; frame < 8 * 60 && Match().Phase() == GamePhase::PLAY; ++frame) {
        RunFrames();
        log.Look(frame);
    }
    // Two empty logs would have equal hashes, so some rocks must have been seen before the
    // comparison means anything.
    ASSERT_GE(log.rocks.size(), 2u);
    // Both peers run this same body and must share the same values in the same order. The result
    // holds one entry for each peer.
    const std::vector<uint64_t> hashes = peers.Share(log.Hash());
    EXPECT_EQ(hashes[0], hashes[1]) << "the same rocks in the same places";
    const std::vector<uint64_t> counts = peers.Share(log.rocks.size());
    EXPECT_EQ(counts[0], counts[1]);
    peers.Meet();
}

/// Each built level, in a party round with both hazards at once.
class DoomsdayInEveryLevel : public DoomsdayTest, public testing::WithParamInterface<const char*> {};

TEST_P(DoomsdayInEveryLevel, RocksFallAndTheLavaClimbsWithoutAFault) {
    TurnOn(NoDelay, NoDelay);
    rules.RunTimerLimit = 0;
    StartMatch(GameMode::PARTY, 1, GetParam());
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    // Until the run ends, which a rock or the lava may well bring about.
    MeteorLog log;
    // Starts below zero, so a lava that never appears fails the last check just like one that
    // never climbs.
    float farthest = -1;
    // At most 20 seconds, and less if the shower is switched off by the end of the run. The
    // picture at frame 180 is taken only if the run gets that far.
    for (int frame = 0; frame < 20 * 60 && Shower().MeteorsOn(); ++frame) {
        RunFrames();
        log.Look(frame);
        if (Shower().Lava()) farthest = std::max(farthest, Shower().Lava()->Progress());
        if (frame == 3 * 60) Screenshot(fmt::format("doomsday_{}", GetParam()));
    }
    EXPECT_GE(log.rocks.size(), 1u);
    EXPECT_GT(farthest, 0) << "the lava came and climbed";
}

INSTANTIATE_TEST_SUITE_P(Levels, DoomsdayInEveryLevel,
                         testing::Values("Farm", "Rooftops", "BlankLevel", "RicketyHouse", "Waterfall", "Pyramid",
                                         "JungleTemple", "CrumblingBridge", "PictureFrame", "RollerCoaster", "Iceberg",
                                         "SpaceStation", "WaterTower", "WindMill", "SpaceLevel", "NuclearPlant",
                                         "DanceParty", "TronLevel", "Raft"),
                         [](const auto& level) { return std::string(level.param); });

class DoomsdayLevels : public Playtest {};

TEST_F(DoomsdayLevels, TheLavaCrossesEveryLevelWithinTheShortestRunClock) {
    float shortest = std::numeric_limits<float>::infinity();
    for (const auto& preset : GameSettings::GetInstance().RulePresetList()) {
        // Presets with a limit below 1 have no run clock and are passed over. If none has a clock,
        // the value stays infinite and the assertion below stops the test.
        if (preset->RunTimerLimit >= 1) shortest = std::min(shortest, static_cast<float>(preset->RunTimerLimit));
    }
    ASSERT_LT(shortest, 1000);
    const float rise = Modifiers::GetInstance().DoomsdayLavaRiseSpeed;

    int checked = 0;
    for (const LevelEntry& entry : BuiltInLevels()) {
        // A level that is not built yet is checked once its scene is there.
        if (!Assets::Find("scenes/" + entry.scene + ".xml")) continue;
        SCOPED_TRACE(entry.name);
        ASSERT_TRUE(entry.lava);
        StartIn(entry.scene);
        const Ref<Level> level = Scene::Find<Level>();
        ASSERT_TRUE(level);
        const Bounds bounds = level->GetCameraBounds();
        const bool vertical =
            entry.lava->lavaDirection == LavaDirection::Up || entry.lava->lavaDirection == LavaDirection::Down;
        // From the edge where it starts, reached past the level, to the far one.
        const float way = vertical ? bounds.size.y + 2 * (2 + entry.lava->extraPadding.y)
                                   : bounds.size.x + 2 * (2 + entry.lava->extraPadding.x);
        EXPECT_LE(way / (rise * entry.lava->speedMultiplier), shortest);
        ++checked;
    }
    // Levels without a scene are skipped, so this keeps the test from passing with next to nothing
    // checked.
    EXPECT_GE(checked, 3);
}

}  // namespace
}  // namespace brambleton
