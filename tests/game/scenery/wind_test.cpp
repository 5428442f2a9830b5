#include <fmt/format.h>

#include "engine/render/effects/line.h"
#include "engine/render/effects/particles.h"
#include "engine/scene/scene.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/match/challenge/challenge_control.h"
#include "game/pieces/projectile.h"
#include "game/pieces/traps/launchers/projectile_launcher.h"
#include "game/scenery/beams/beam_particle_assigner.h"
#include "game/scenery/beams/beam_particles.h"
#include "game/scenery/wind/wind_area.h"
#include "game/scenery/wind/wind_direction_switcher.h"
#include "game/stage/level.h"
#include "quick_rounds.h"

namespace brambleton {
namespace {

WindArea& Gusts() {
    return *Scene::FindPath("Wind/Gusts")->Find<WindArea>();
}

bool FlagShows(const char* name) {
    return Scene::FindPath(fmt::format("Flag Pole/{}", name))->IsActiveSelf();
}

/// Two peers in a party on the mill, whose runs end by the clock.
class WindMillOnline : public QuickRounds {
protected:
    WindMillOnline() : QuickRounds(2) { rules.RunTimerLimit = 2; }
};

TEST_F(WindMillOnline, EachRunTakesTheNextWindAndThePlacementShowsTheFlagOfTheComingOne) {
    Gather();
    Launch(GameMode::PARTY, "WindMill");
    const Vec2 winds[] = {{-1, 0}, {1, 0}, {0, 0}, {-1, 0}};
    const char* flags[] = {"West", "East", "Still", "West"};
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60));
        for (const char* flag : {"West", "East", "Still"})
            EXPECT_EQ(FlagShows(flag), flag == std::string(flags[run])) << flag << " while placing";
        ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
        EXPECT_EQ(Gusts().blowDirection, winds[run]);
        EXPECT_TRUE(FlagShows(flags[run])) << "the flag of the wind in force";
        const std::vector<uint64_t> counters =
            peers.Share(static_cast<uint64_t>(Scene::Find<WindDirectionSwitcher>()->PhaseCounter()));
        EXPECT_EQ(counters[0], counters[1]) << "both peers blow alike";
    }
    peers.Meet();
}

/// Two peers in a party on the mill, whose runs have no clock. A runner is moved, and so blown, where it plays.
class WindMillGuests : public QuickRounds {
protected:
    WindMillGuests() : QuickRounds(2) {}

    static Character& Guest() { return CharacterOf(2); }

    /// Puts the guest there in the air, where it plays, and waits for the air to know of it, or not.
    void PutGuest(Vec2 where, bool held) {
        if (PlaysHere(2)) {
            Guest().PositionCharacter(ToVec3(where), false);
            Guest().ClearVelocity();
            EXPECT_TRUE(WaitUntil([&] { return Gusts().Holds(Guest()) == held; }, 3)) << (held ? "held" : "let go");
            RunSeconds(0.2);
            EXPECT_EQ(Gusts().Holds(Guest()), held);
        }
        peers.Meet();
    }
};

TEST_F(WindMillGuests, AGuestWhoLeavesTheAirIsLetGoEvenWhileHeldAtTheStart) {
    Gather();
    Launch(GameMode::PARTY, "WindMill");
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    if (PlaysHere(2)) {
        ASSERT_TRUE(WaitUntil([] { return !Guest().Waiting && Guest().Enabled(); }, 20));
    }
    peers.Meet();
    const Vec2 start = Scene::Find<Level>()->StartPoint->Position2D();

    PutGuest({2, 14}, true);
    if (PlaysHere(2)) {
        EXPECT_LT(Guest().Velocity().x, -0.5f) << "blown west";
    }
    // Held at the start, it is let go on its way out all the same, and not taken in again while held.
    Guest().Waiting = true;
    PutGuest(start + Vec2(0, 8), false);
    PutGuest({2, 14}, false);
    Guest().Waiting = false;
    PutGuest({2, 14}, true);
    PutGuest(start + Vec2(0, 8), false);
}

/// One runner in a challenge, where the first run blows west.
class WindTest : public QuickRounds {
protected:
    static ChallengeControl& Challenge() { return Match<ChallengeControl>(); }
    static Character& Hero() { return CharacterOf(1); }

    void StartRunning(const std::string& scene) {
        StartMatch(GameMode::CHALLENGE, 1, scene);
        ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
        ASSERT_TRUE(WaitUntil(
            [] { return !Challenge().WaitingForCharacters() && !Challenge().RunStarted() && Hero().Waiting; }));
        Press(1, AcceptButton);
        ASSERT_TRUE(WaitUntil([] { return Challenge().RunStarted() && !Hero().Waiting; }, 5));
    }

    /// How far the runner drifts sideways in half a second of falling from there.
    float DriftFrom(Vec2 where) {
        Hero().PositionCharacter(ToVec3(where), false);
        Hero().ClearVelocity();
        RunFrames(2);
        const float from = Hero().GetObject().Position().x;
        RunSeconds(0.5);
        return Hero().GetObject().Position().x - from;
    }
};

TEST_F(WindTest, WhoeverLeavesTheAreaIsLetGoEvenWhileHeldAtTheStart) {
    StartRunning("WindMill");
    EXPECT_LT(DriftFrom({2, 12}), -0.5f) << "the first run blows west on whoever is in the air";
    EXPECT_TRUE(Gusts().Holds(Hero()));

    // Held at the start, the runner is not taken in, and one that leaves is let go all the same.
    Hero().Waiting = true;
    Hero().PositionCharacter(ToVec3(Scene::Find<Level>()->StartPoint->Position2D() + Vec2(0, 6)), false);
    RunFrames(3);
    EXPECT_FALSE(Gusts().Holds(Hero()));
    Hero().Waiting = false;
    EXPECT_NEAR(DriftFrom(Scene::Find<Level>()->StartPoint->Position2D() + Vec2(0, 6)), 0, 0.05f)
        << "no wind outside the area";

    // A pause stills the air, and the runner stays in the area all the same.
    Hero().PositionCharacter(Vec3(2, 12, 0), false);
    RunFrames(3);
    GameEventManager::SendEvent(PauseEvent{.Paused = true});
    EXPECT_NEAR(DriftFrom({2, 12}), 0, 0.05f);
    EXPECT_TRUE(Gusts().Holds(Hero())) << "a still area still knows who is in it";
    GameEventManager::SendEvent(PauseEvent{.Paused = false});
    EXPECT_LT(DriftFrom({2, 12}), -0.5f);
}

TEST_F(WindTest, TheBlackHolePullsTowardItsHeartAndTheRunnersBeamPointsThere) {
    StartRunning("SpaceLevel");
    const Vec2 heart = Scene::FindPath("Black Hole")->Position2D();
    EXPECT_GT(DriftFrom(heart + Vec2(-6, -1)), 0.2f) << "from the west it pulls east";
    EXPECT_LT(DriftFrom(heart + Vec2(6, -1)), -0.2f) << "from the east it pulls west";

    const Ref<BeamParticles> beam = Hero().FindInChildren<BeamParticles>();
    ASSERT_TRUE(beam) << "the runner was given a beam as the match began";
    Hero().PositionCharacter(ToVec3(heart + Vec2(-4, -6)), false);
    RunFrames(3);
    EXPECT_TRUE(beam->Shining());
    ASSERT_EQ(beam->LinePoints().size(), 2u);
    EXPECT_EQ(Vec2(beam->LinePoints()[1]), heart) << "the line ends at the heart";

    // Out of play, the runner's beam goes dark and its line keeps where it last was.
    const std::vector<Vec3> last = beam->LinePoints();
    Hero().Disable(false);
    RunFrames(3);
    EXPECT_FALSE(beam->Shining());
    EXPECT_EQ(beam->LinePoints(), last);
    Hero().Enable(false);

    // Far from the heart the beam is out.
    Hero().PositionCharacter(ToVec3(heart + Vec2(-30, -13)), false);
    RunFrames(2);
    EXPECT_FALSE(beam->Shining());

    // The characters outlive the level; their beams go with it.
    Scene::Find<BeamParticleAssigner>()->GetObject().Destroy();
    RunFrames(2);
    EXPECT_FALSE(beam);
    EXPECT_FALSE(Hero().FindInChildren<BeamParticles>(Inactive::Include));
}

TEST_F(WindTest, ABoltTurnsIntoTheWindAndFliesOnNoseFirst) {
    StartRunning("WindMill");
    const Ref<ProjectileLauncher> crossbow = Template<ProjectileLauncher>("pieces/traps/crossbow")
                                                 .Instantiate({.position = Vec3(6, 6, 0), .rotation = FromAngle(90)});
    RunFrames(1);
    crossbow->Place(1, false, true);
    crossbow->SwitchColliderTo(ColliderModeEnum::RunPhase);
    crossbow->Enable();
    crossbow->SetActive(true);
    Ref<Projectile> bolt;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const Ref<Projectile>& shot : Projectile::AllProjectiles) {
                if (shot && shot->Flying()) bolt = shot;
            }
            return bolt;
        },
        4));
    RunSeconds(0.3);
    ASSERT_TRUE(bolt && bolt->Flying());
    EXPECT_TRUE(Gusts().Holds(*bolt));
    const Vec2 velocity = bolt->Velocity();
    EXPECT_LT(velocity.x, -0.5f) << "the west wind bends it";
    EXPECT_GT(glm::dot(glm::normalize(velocity), Vec2(bolt->GetObject().Up())), 0.99f) << "nose first";
}

/// Two peers on the little planets.
class BeamsOnline : public QuickRounds {
protected:
    BeamsOnline() : QuickRounds(2) {}
};

TEST_F(BeamsOnline, EachRunnerHasOneBeamOnEveryPeerAndACallThatNamesNoCharacterIsIgnored) {
    StartMatch(GameMode::FREEPLAY, 1, "SpaceLevel");
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    const auto beams = [] { return static_cast<uint64_t>(Scene::FindAll<BeamParticles>(Inactive::Include).size()); };
    ASSERT_TRUE(WaitUntil([&] { return beams() == 2; }, 5));
    for (int number = 1; number <= 2; ++number) {
        const Ref<BeamParticles> beam = CharacterOf(number).FindInChildren<BeamParticles>(Inactive::Include);
        ASSERT_TRUE(beam) << number;
        EXPECT_EQ(beam->Emitter(), &CharacterOf(number));
    }
    peers.Meet();

    // The host names nothing, then an object that is no character: neither hangs a beam anywhere.
    BeamParticleAssigner& assigner = *Scene::Find<BeamParticleAssigner>();
    if (peers.IsHost()) {
        assigner.RpcSpawnBeams(nullptr);
        assigner.RpcSpawnBeams(&assigner.GetObject());
    }
    RunSeconds(1);
    peers.Meet();
    EXPECT_EQ(beams(), 2u);
    const std::vector<uint64_t> counts = peers.Share(beams());
    EXPECT_EQ(counts[0], counts[1]);
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
