/*
 * Plays through levels whose scenery moves, sounds or changes, and checks what it does to a runner
 * and whether it is back in place for the next run. Most tests start a challenge run, put the
 * character straight onto the spot that matters, let time pass and compare with positions noted
 * beforehand. Tests that need a second run let the character die and then retry. The one with the
 * paper plane uses free play instead, since it has to place a launcher.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/sound_recorder.h"
#include "engine/render/sprite.h"
#include "game/core/state/game_state.h"
#include "game/match/challenge/challenge_control.h"
#include "game/pieces/projectile.h"
#include "game/pieces/traps/launchers/projectile_launcher.h"
#include "game/scenery/lights/area_audio_switch.h"
#include "game/scenery/movers/boulder.h"
#include "game/scenery/movers/elevator_move.h"
#include "game/scenery/movers/sphynx_move.h"
#include "game/scenery/props/coin_idol.h"
#include "game/scenery/starts/level_start_switcher.h"
#include "game/stage/level.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

/// What moves in the creaky house, the pyramid, the temple and the falls, in a challenge's runs.
class LevelSceneryTest : public MatchTest {
protected:
    static ChallengeControl& Challenge() { return Match<ChallengeControl>(); }
    static Character& Hero() { return CharacterOf(1); }

    /// Starts a challenge there and sets the first run going.
    void StartRunning(const std::string& scene) {
        StartMatch(GameMode::CHALLENGE, 1, scene);
        ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
        // The press below only starts the run once the character is standing ready, so this wait
        // can't be left out.
        ASSERT_TRUE(WaitUntil(
            [] { return !Challenge().WaitingForCharacters() && !Challenge().RunStarted() && Hero().Waiting; }));
        Press(1, AcceptButton);
        ASSERT_TRUE(WaitUntil([] { return Challenge().RunStarted(); }, 5));
        RunSeconds(0.5);
    }

    /// The next run, after a fall into a pit from above that place.
    void FallAndRunAgain(Vec2 overAPit) {
        // The place has to be over a drop that kills within three seconds. RetryAfterTheDeath
        // takes it from there, and can also be used alone after any other death.
        PutSolesAt(overAPit);
        ASSERT_TRUE(WaitUntil([] { return Hero().Dying() || Hero().Dead(); }, 3));
        RetryAfterTheDeath();
    }

    /// Once the attempt's card is up, with its cursor on Retry.
    void RetryAfterTheDeath() {
        ASSERT_TRUE(WaitUntil([] { return Challenge().NextPhase() == GamePhase::PLACE; }, 8));
        RunSeconds(4);
        // This press chooses Retry on the card; the one further down sets the new run going, and
        // must wait until the character is ready again. Control returns as soon as the run has
        // started, without the half second that StartRunning adds.
        Press(1, AcceptButton);
        ASSERT_TRUE(WaitUntil(
            [] { return !Challenge().WaitingForCharacters() && !Challenge().RunStarted() && Hero().Waiting; }, 10));
        Press(1, AcceptButton);
        ASSERT_TRUE(WaitUntil([] { return Challenge().RunStarted(); }, 5));
    }

    // Takes a point on the ground, and adds the offset between the feet and the character's
    // position, so the tests can give places in the level as they are.
    static void PutSolesAt(Vec2 soles) { Hero().PositionCharacter(ToVec3(soles) + Level::GetSpawnFeetOffset(), false); }

    // The path has to exist in the scene, as the object found is used without a check.
    static Vec2 Place(const char* path) { return Scene::FindPath(path)->Position2D(); }
};

TEST_F(LevelSceneryTest, TheCreakyHouseLiftTakesItsRiderUpToTheLandingWithoutFlingingIt) {
    StartRunning("RicketyHouse");
    const Ref<ElevatorMove> lift = Scene::FindPath("Lift")->Find<ElevatorMove>();
    ASSERT_TRUE(lift);
    // Noted before the rider steps on, since the height of the landing and the drift to the side
    // are both measured from here.
    const Vec2 home = Place("Lift/Cage");
    PutSolesAt(home + Vec2(0, 0.2f));
    RunSeconds(0.5);
    EXPECT_TRUE(lift->Animating());

    float fastest = 0, furthestAside = 0;
    // Four seconds, looked at frame by frame: a jolt that lasts a single frame would be missed by
    // a check at the end.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        RunFrames();
        fastest = std::max(fastest, glm::length(Hero().Velocity()));
        furthestAside = std::max(furthestAside, std::abs(Hero().GetObject().Position().x - home.x));
    }
    EXPECT_NEAR(Place("Lift/Cage").y, home.y + 7, 0.05f) << "it waits at the landing";
    EXPECT_GT(Hero().GetObject().Position().y, 7.5f) << "the rider came up with it";
    EXPECT_LT(fastest, 6) << "nothing flung the rider";
    EXPECT_LT(furthestAside, 0.5f);

    // It stands still while the game is paused, and comes home for the next run.
    Press(1, PauseButton);
    ASSERT_TRUE(GameState::GetInstance().Paused);
    const float paused = Place("Lift/Cage").y;
    RunSeconds(1.5);
    // Exactly equal, without a tolerance, because a paused lift must not move at all.
    EXPECT_EQ(Place("Lift/Cage").y, paused);
    Press(1, PauseButton);
    RunSeconds(1);
    FallAndRunAgain({-2.5f, -2});
    RunSeconds(0.5);
    // Shows that a new run resets the lift, which was last seen up at the landing.
    EXPECT_NEAR(Place("Lift/Cage").y, home.y, 0.05f);
}

TEST_F(LevelSceneryTest, EachRunOfThePyramidStartsOnTheOtherSideByItsBurningBrazier) {
    StartRunning("Pyramid");
    // Reads the switch that drives the brazier's animation, so the test doesn't depend on how the
    // flame looks.
    const auto lit = [](const char* side) {
        return Scene::FindPath(std::string("Start Areas/") + side + "/Brazier")->Find<Animator>()->GetBool("On");
    };
    const Level& level = *Scene::Find<Level>();
    EXPECT_GT(Hero().GetObject().Position().x, 25) << "the first run starts in the east";
    // Checked along with the character's position, so that the level's own idea of the start
    // agrees with where the runner stands. The start point is read again after the second run
    // begins.
    EXPECT_EQ(level.StartPoint->Parent()->Name(), "East Start");
    EXPECT_TRUE(lit("East"));
    EXPECT_FALSE(lit("West"));

    // Meanwhile the sphinx lifts its head.
    const Ref<SphynxMove> sphinx = Scene::FindPath("Sphinx Head")->Find<SphynxMove>();
    ASSERT_TRUE(sphinx);
    // The height at rest serves twice: the head has to rise more than 3 above it, and has to be
    // back at it when the next run starts.
    const float resting = Place("Sphinx Head/Head").y;
    RunSeconds(3.8);
    EXPECT_GT(Place("Sphinx Head/Head").y, resting + 3);

    FallAndRunAgain({18.5f, -2});
    EXPECT_LT(Hero().GetObject().Position().x, -25) << "the second in the west";
    EXPECT_EQ(level.StartPoint->Parent()->Name(), "West Start");
    EXPECT_TRUE(lit("West"));
    EXPECT_FALSE(lit("East"));
    // Has to be checked straight after the new run begins, before the head has had time to lift
    // again.
    EXPECT_NEAR(Place("Sphinx Head/Head").y, resting, 0.05f) << "the head is back down for the new run";
}

TEST_F(LevelSceneryTest, LiftingTheTempleIdolRollsTheBoulderDownTheCorridorUntilTheIdolIsBack) {
    StartRunning("JungleTemple");
    const Ref<CoinIdol> idol = Scene::FindPath("Idol")->Find<CoinIdol>();
    ASSERT_TRUE(idol);
    // Both places are noted while nothing has moved yet, and are compared exactly at the end, when
    // everything has to be back.
    const Vec2 niche = Place("Boulder/Stone");
    const Vec2 altar = Place("Idol");

    // Whoever runs the corridor is fine while the idol rests.
    PutSolesAt({-6, 0.5f});
    // The same spot is used again once the idol is lifted, so the idol is the only thing that
    // differs between living and being crushed.
    RunSeconds(2);
    EXPECT_FALSE(Hero().Dying());
    EXPECT_EQ(Place("Boulder/Stone"), niche);

    // A little below the idol, so that the character's body and not its soles is at the idol's
    // height.
    PutSolesAt(altar + Vec2(0, -0.65f));
    ASSERT_TRUE(WaitUntil([&] { return idol->Triggered(); }, 2));
    EXPECT_EQ(idol->Carrier(), &Hero());
    PutSolesAt({-6, 0.5f});
    ASSERT_TRUE(WaitUntil([] { return Hero().Dying() || Hero().Dead(); }, 6)) << "the boulder crushes the runner";
    // The boulder has come down to the corridor, so it is not some other death that ended the
    // wait.
    EXPECT_LT(Place("Boulder/Stone").y, 3);

    // The next attempt finds the idol on its altar and the boulder back up in its niche.
    RetryAfterTheDeath();
    // The idol may still be on its way back when the run starts, so it gets up to three seconds to
    // come to rest before its place is compared.
    EXPECT_TRUE(WaitUntil([&] { return idol->AtSpawnPoint() && !idol->Moving(); }, 3));
    EXPECT_FALSE(idol->Triggered());
    EXPECT_EQ(Place("Idol"), altar);
    EXPECT_EQ(Place("Boulder/Stone"), niche);
}

TEST_F(LevelSceneryTest, APaperPlaneGlidesThroughTheCreakyHouseWhereItsSoundChanges) {
    StartMatch(GameMode::FREEPLAY, 1, "RicketyHouse");
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    const Ref<Placeable> launcher =
        Template<Placeable>("pieces/traps/paper_plane_launcher").Instantiate({.position = Vec3(-14, 12, 0)});
    RunFrames(1);
    launcher->Place(1);
    SwitchToRunning(1);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));

    Ref<Projectile> plane;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const Ref<Projectile>& shot : Projectile::AllProjectiles) {
                // Only a plane from this launcher counts, and only while it flies; other
                // projectiles in the level are passed over.
                if (shot && shot->Flying() && shot->LaunchedFrom &&
                    &shot->LaunchedFrom->GetObject() == &launcher->GetObject())
                    plane = shot;
            }
            return plane;
        },
        5));
    // Ends when the plane crumples as well as when it has come the 8 units from -14 to -6, so that
    // a crash is reported below with the place where it happened.
    ASSERT_TRUE(WaitUntil([&] { return !plane->Flying() || plane->GetObject().Position().x > -6; }, 4));
    EXPECT_TRUE(plane->Flying()) << "it crumpled at x " << plane->GetObject().Position().x;
    EXPECT_FALSE(plane->Collided());
}

TEST_F(LevelSceneryTest, BehindTheFallsTheRoarIsMuffledAndARunnerGaspsAndEchoes) {
    StartRunning("Waterfall");
    const Ref<AreaAudioSwitch> cave = Scene::FindPath("Water/Cave Sound")->Find<AreaAudioSwitch>();
    ASSERT_TRUE(cave);
    // Checked before the character goes near the cave, to show that it is the runner who switches
    // the sound.
    EXPECT_FALSE(cave->AudioUnderground());
    SoundRecorder sounds;
    // Built from the character's own sound name, so the test holds whichever animal is playing.
    const std::string gasp = fmt::format("SFX_{}_Soaked", Hero().CharacterSFXName());
    PutSolesAt({0, 0.5f});
    RunSeconds(0.5);
    EXPECT_TRUE(cave->AudioUnderground());
    EXPECT_TRUE(Hero().Reverb());
    // Exactly one: staying behind the water for half a second must not set off the gasp again and
    // again.
    EXPECT_EQ(sounds.TimesPosted(gasp), 1);
    PutSolesAt({-12, 0.5f});
    RunSeconds(0.5);
    // Leaving has to undo both the muffled roar and the echo.
    EXPECT_FALSE(cave->AudioUnderground());
    EXPECT_FALSE(Hero().Reverb());
}

TEST_F(LevelSceneryTest, AnAnimalThatFallsIntoTheSeaGaspsOnceAsItGoesIn) {
    StartRunning("Iceberg");
    SoundRecorder sounds;
    PutSolesAt({-18, 2});
    ASSERT_TRUE(WaitUntil([&] { return Hero().Dead() || Hero().Dying(); }, 4));
    // Counted once the character is dying or dead, so a gasp repeated on the way down would show
    // up as 2.
    EXPECT_EQ(sounds.TimesPosted(fmt::format("SFX_{}_Soaked", Hero().CharacterSFXName())), 1);
}

TEST_F(LevelSceneryTest, ARunnerTearsTheTapeOffTheCreakyHousesCrackForGood) {
    StartRunning("RicketyHouse");
    const Sprite& tape = *Scene::FindPath("Taped Crack/Tape")->Find<Sprite>();
    PutSolesAt({-12, 0.5f});
    RunSeconds(0.5);
    // Standing at -12 must leave the tape alone; only the visit to -6.5 below may tear it.
    ASSERT_TRUE(tape.IsEnabled());
    Screenshot("creaky_house_taped_crack");
    PutSolesAt({-6.5f, 0.5f});
    RunSeconds(0.5);
    PutSolesAt({-12, 0.5f});
    RunSeconds(0.5);
    // The runner is back where the tape was whole before, so it has to stay off after the runner
    // has left the crack.
    EXPECT_FALSE(tape.IsEnabled());
    Screenshot("creaky_house_crack_bare");
}

TEST_F(LevelSceneryTest, TheCoasterClattersEachTimeItClimbsBackIntoView) {
    StartRunning("RollerCoaster");
    RunSeconds(1);
    // The train takes twelve seconds a lap, and spends part of each out of sight under the fair.
    SoundRecorder sounds;
    // Two whole laps of twelve seconds, so the train comes back into view twice wherever in its
    // lap the recording begins.
    RunSeconds(24);
    EXPECT_EQ(sounds.TimesPosted("SFX_Level_RollerCoaster_Clatter"), 2);
}

}  // namespace
}  // namespace brambleton
