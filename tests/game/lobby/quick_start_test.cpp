#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/core/game_state.h"
#include "game/core/player_manager.h"
#include "game/core/rules/game_settings.h"
#include "game/input/controller_monitor.h"
#include "game/input/keyboard_input.h"
#include "game/lobby/hot_seat.h"
#include "game/lobby/level_select_controller.h"
#include "game/lobby/quickstart/quicklevel.h"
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
    const Ref<quicklevel> level = Scene::Find<quicklevel>();
    ASSERT_TRUE(level) << "the quick level comes along into the treehouse";
    EXPECT_EQ(level->targetLevel, LevelName::FARM);
    RunSeconds(3);
    Screenshot("quick_start_treehouse");
}

TEST_F(QuickStartTest, SeveralAnimalsShareTheCouchInACreativeMatchOfTheLevel) {
    Boot({.level = LevelName::FARM, .animals = {Animals::HORSE, Animals::SHEEP}});
    ASSERT_TRUE(WaitForScene("TreeHouseLobby"));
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
}

TEST_F(QuickStartTest, WithoutALevelTheTitleWaitsForAPlayer) {
    Boot();
    ASSERT_TRUE(WaitForScene("MainMenu"));
    RunSeconds(3);
    EXPECT_FALSE(Scene::Find<quicklevel>());
    EXPECT_FALSE(ControllerMonitor::Instance().IsMainControllerSet());
}

}  // namespace
}  // namespace brambleton
