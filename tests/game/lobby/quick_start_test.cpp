/*
 * Checks starting the game straight into a level with chosen animals and, if asked, a chosen mode.
 * Boot receives these as options, and the tests follow the scenes from the title through the
 * treehouse into the level, looking at players, controllers and mode on the way. Most of the start
 * happens over many frames, so each stage is waited for before its objects are used. The last
 * tests cover a start without a level and a component that slows down frames or physics steps.
 */
#include <chrono>
#include <set>

#include "engine/scene/objects/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/stages/round_control.h"
#include "game/core/state/game_state.h"
#include "game/input/controller_monitor.h"
#include "game/input/keyboard_input.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/players/hot_seat.h"
#include "game/lobby/quickstart/quicklevel.h"
#include "game/lobby/quickstart/slowerer.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

class QuickStartTest : public Playtest {};

TEST_F(QuickStartTest, ALevelOnTheCommandLineTakesTheKeyboardFromTheTitleIntoTheTreehouse) {
    Boot({.level = LevelName::FARM, .animals = {Animals::HORSE, Animals::SHEEP}});
    ASSERT_TRUE(WaitForScene("MainMenu"));
    ASSERT_TRUE(WaitForScene("TreeHouseLobby"));
    EXPECT_TRUE(ControllerMonitor::Instance().IsMainController(GameState::GetInstance().Keyboard.Get()));
    EXPECT_TRUE(GameSettings::GetInstance().StartLocal);
    // The search is made in the treehouse scene, so it succeeds only if the object outlived the
    // change from the title.
    const Ref<quicklevel> level = Scene::Find<quicklevel>();
    ASSERT_TRUE(level) << "the quick level comes along into the treehouse";
    EXPECT_EQ(level->targetLevel, LevelName::FARM);
    RunSeconds(3);
    Screenshot("quick_start_treehouse");
}

TEST_F(QuickStartTest, SeveralAnimalsShareTheCouchInACreativeMatchOfTheLevel) {
    Boot({.level = LevelName::FARM, .animals = {Animals::HORSE, Animals::SHEEP}});
    ASSERT_TRUE(WaitForScene("TreeHouseLobby"));
    // The controller can appear some time after the scene does, and the next wait dereferences it
    // without checking.
    ASSERT_TRUE(WaitUntil([] { return bool(LevelSelectController::lastInstance); }));
    ASSERT_TRUE(WaitUntil([] { return LevelSelectController::lastInstance->HotSeatCouch->GetSeatsTaken() == 1; }))
        << "the horse sits down, so that the sheep can take the keyboard after it";
    ASSERT_TRUE(WaitForScene("Farm")) << "a free join slot is an empty one too, so the sheep gets a player";
    RunSeconds(3);
    Screenshot("quick_start_couch_farm");
    EXPECT_EQ(GameSettings::GetInstance().GameMode(), GameMode::CREATIVE) << "couch play is built turn by turn";
    const PlayerManager& players = PlayerManager::GetInstance();
    EXPECT_EQ(players.NumPlayers(), 2);
    EXPECT_TRUE(GameState::GetInstance().Keyboard->ControlsPlayer(2)) << "both play on the one keyboard";

    const CanvasGroup& corners = *Scene::FindPath("Match/BuildingCorners")->Find<CanvasGroup>();
    // Placing is reached fairly soon, but the run begins only when placing is over, so the later
    // wait is allowed 60 and not 20.
    ASSERT_TRUE(WaitUntil([] { return IRoundControl::Current()->Phase() == GamePhase::PLACE; }, 20));
    // The corners fade, and their alpha is compared exactly, so the fade has to be over by the
    // time of the check.
    RunSeconds(1.5);
    EXPECT_EQ(corners.alpha, 1) << "the sheet's corners are in while pieces are placed";
    Screenshot("quick_start_couch_farm_placing");
    ASSERT_TRUE(WaitUntil([] { return IRoundControl::Current()->Phase() == GamePhase::PLAY; }, 60));
    RunSeconds(1.5);
    EXPECT_EQ(corners.alpha, 0) << "and out for the run";
}

// One start and the mode it should end in. An empty asked leaves the choice to the game: with no
// animal or a single one, that is FREEPLAY.
struct ModeCase {
    const char* name;
    std::vector<Animals> animals;
    std::optional<GameMode> asked;
    GameMode played;
};

class QuickStartModeTest : public Playtest, public testing::WithParamInterface<ModeCase> {};

TEST_P(QuickStartModeTest, TheLevelIsPlayedInAModeForItsPlayers) {
    const ModeCase& c = GetParam();
    Boot({.level = LevelName::FARM, .animals = c.animals, .mode = c.asked});
    ASSERT_TRUE(WaitForScene("TreeHouseLobby"));
    ASSERT_TRUE(WaitUntil(
        [] { return LevelSelectController::lastInstance && LevelSelectController::lastInstance->HostHasLoaded(); }));
    std::set<GameMode> treehouseModes;
    ASSERT_TRUE(WaitUntil(
        [&] {
            // Collects the modes seen while the treehouse is still up, because the mode in the
            // level alone would not show a detour. A party start may leave FREEPLAY and PARTY
            // here. With FREEPLAY erased below one remains, whereas passing through CREATIVE as
            // well would leave two and fail.
            if (Scene::Name() == "TreeHouseLobby") treehouseModes.insert(GameSettings::GetInstance().GameMode());
            return Scene::Name() == "Farm";
        },
        60));
    // A start that was refused would lead away from the level again, so the scene's name is
    // checked once more after three seconds.
    RunSeconds(3);
    Screenshot(std::string("quick_start_") + c.name);
    EXPECT_EQ(Scene::Name(), "Farm") << "the level was set up and nobody was sent back";
    EXPECT_EQ(GameSettings::GetInstance().GameMode(), c.played);
    // An empty list of animals still gives one player, as max(1, 0) is 1, while four animals give
    // four.
    EXPECT_EQ(PlayerManager::GetInstance().NumPlayers(), std::max<int>(1, Count(c.animals)));
    treehouseModes.erase(GameMode::FREEPLAY);  // The treehouse opens in it.
    EXPECT_LE(treehouseModes.size(), 1u) << "the mode that was asked for is the last one switched to";
}

// The lambda ends each test's name with the case's own name in place of an index. GoogleTest takes
// only letters, digits and underscores there, and no name twice.
INSTANTIATE_TEST_SUITE_P(
    Counts, QuickStartModeTest,
    testing::Values(ModeCase{"no_animal", {}, std::nullopt, GameMode::FREEPLAY},
                    ModeCase{"one_animal", {Animals::HORSE}, std::nullopt, GameMode::FREEPLAY},
                    ModeCase{"one_in_challenge", {Animals::SHEEP}, GameMode::CHALLENGE, GameMode::CHALLENGE},
                    ModeCase{"four_at_a_party",
                             {Animals::HORSE, Animals::SHEEP, Animals::FOX, Animals::RACCOON},
                             GameMode::PARTY,
                             GameMode::PARTY}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST_F(QuickStartTest, WithoutALevelTheTitleWaitsForAPlayer) {
    Boot();
    ASSERT_TRUE(WaitForScene("MainMenu"));
    RunSeconds(3);
    EXPECT_FALSE(Scene::Find<quicklevel>());
    EXPECT_FALSE(ControllerMonitor::Instance().IsMainControllerSet());
}

TEST_F(QuickStartTest, TheBrakeHoldsEveryFrameOrStepBackAndOnlyOneLives) {
    // Measures on the steady clock and not in game time, since the brake holds up the real thread
    // while the game's own time per frame need not change.
    const auto realSeconds = [](int frames) {
        const auto start = std::chrono::steady_clock::now();
        RunFrames(frames);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const Ref<Slowerer> brake =
        Spawn("<object name='Brake'><Slowerer minimumDelayMilliseconds='50'/></object>")->Find<Slowerer>();
    const double unbraked = realSeconds(5);

    brake->delayUpdate = true;
    // With at least 50 ms held back in each frame, five frames take 0.25 seconds or more.
    const double braked = realSeconds(5);
    EXPECT_GE(braked, 0.25);
    EXPECT_LT(unbraked, braked) << "switched off, it holds nothing back";
    // The update delay is switched off before the fixed one is switched on, so the next
    // measurement shows the physics delay alone.
    brake->delayUpdate = false;
    brake->delayFixedUpdate = true;
    EXPECT_GE(realSeconds(5), 0.25) << "a frame at 60 a second has a physics step or more";

    const Ref<Object> second = Spawn("<object name='Second'><Slowerer delayUpdate='true'/></object>");
    // The second object removes itself while frames run, and its Ref then turns false. The
    // instance must still be the first brake.
    RunFrames();
    EXPECT_FALSE(second) << "a second brake goes at once";
    EXPECT_EQ(Slowerer::instance, brake);
    // Destroying the only brake also has to clear the shared instance, so that none is left
    // behind.
    brake->GetObject().Destroy();
    RunFrames();
    EXPECT_FALSE(Slowerer::instance);
}

}  // namespace
}  // namespace brambleton
