/*
 * Checks the game's lasting state and the tables of levels and modes that go with it. The first
 * group creates the state through GetInstance and looks at its children, controllers, clock and
 * sort numbers. The second needs no scene and calls static lookups, mostly to see what they return
 * for values with no entry of their own.
 */
#include "game/core/state/game_state.h"

#include "engine/input/input_devices.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/hud/chat_display.h"
#include "game/input/cheat_listener.h"
#include "game/input/keyboard_input.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "support/expected_log.h"
#include "support/scene_test.h"

namespace brambleton {
namespace {

using GameStateTest = SceneTest;

InputDevice* DeviceOf(const Ref<Controller>& controller) {
    // Suits only controllers that belong to a device, as the cast is used unchecked.
    return controller.As<DeviceController>()->GetInputDevice();
}

TEST_F(GameStateTest, IsMadeOnceWithItsKeyboardCheatsAndChatAndOutlastsScenes) {
    ExpectedLog version("Brambleton - version");
    Ref<GameState> state = &GameState::GetInstance();
    RunFrames(10);
    Scene::Unload();

    EXPECT_EQ(&GameState::GetInstance(), state.Get());
    // Counted after the second GetInstance, so a state made anew after the scene was unloaded
    // would show up as a second line.
    EXPECT_EQ(version.Count(), 1);
    Ref<InputReceiver> cheats = Scene::FindPath("Game State/Keyboard/Cheater")->Find<CheatListener>();
    EXPECT_TRUE(Contains(state->Keyboard->GetAllReceivers(), cheats));
    EXPECT_EQ(GameState::ChatSystem->keyboard, state->Keyboard);
}

TEST_F(GameStateTest, PadsFindTheirOldControllerOrThatOfAMissingTwin) {
    constexpr auto Gamepad = InputDevice::Kind::Gamepad;
    InputDevice first("Acorn", Gamepad), second("Acorn", Gamepad), twin("Acorn", Gamepad), other("Conker", Gamepad);
    InputDevices::Attach(first);
    // A reference to the live list, so the sizes below follow each attachment.
    const auto& controllers = GameState::GetInstance().Controllers;
    InputDevices::Attach(second);
    ASSERT_EQ(controllers.size(), 2u);

    InputDevices::Detach(first);
    InputDevices::Detach(second);
    InputDevices::Attach(second);
    InputDevices::Attach(other);
    InputDevices::Attach(twin);
    ASSERT_EQ(controllers.size(), 3u);
    // The second pad came back to its own place, and the one with a new name got a third. The twin
    // was not seen before, so it takes the place of the absent first pad, which has the same name.
    EXPECT_EQ(DeviceOf(controllers[0]), &twin);
    EXPECT_EQ(DeviceOf(controllers[1]), &second);
    EXPECT_EQ(DeviceOf(controllers[2]), &other);

    RunFrames(10);
    EXPECT_TRUE(controllers[2]->FindInChildren<CheatListener>());
    // The devices are local variables, so they have to be detached before they go out of scope.
    for (InputDevice* device : {&second, &other, &twin}) InputDevices::Detach(*device);
}

TEST_F(GameStateTest, MatchClockStandsWhilePaused) {
    GameState& state = GameState::GetInstance();
    RunSeconds(0.5);
    state.Paused = true;
    RunSeconds(0.5);
    // Half of the full second was paused, and the tolerance is little more than one frame.
    EXPECT_NEAR(state.TimeElapsed, 0.5f, 0.02f);
}

TEST_F(GameStateTest, SortBasesWrapAfter12900) {
    GameState& state = GameState::GetInstance();
    // Reading the number also advances it. The count starts at 100 and gives 129 values before it
    // wraps to 0.
    for (int base = 100; base <= 12900; base += 100) ASSERT_EQ(state.CurrentSortOrderNumber(), base);
    EXPECT_EQ(state.CurrentSortOrderNumber(), 0);
    EXPECT_EQ(state.CurrentSortOrderNumber(), 100);
}

TEST(LevelTableTest, ModesCycleBothWays) {
    EXPECT_EQ(GameState::NextMode(GameMode::FREEPLAY), GameMode::PARTY);
    EXPECT_EQ(GameState::NextMode(GameMode::CREATIVE), GameMode::CHALLENGE);
    EXPECT_EQ(GameState::PreviousMode(GameMode::PARTY), GameMode::FREEPLAY);
    EXPECT_EQ(GameState::PreviousMode(static_cast<GameMode>(7)), GameMode::PARTY);
}

TEST(LevelTableTest, SceneNamesLeadBackToTheirLevelsAndAllElseToTheFarm) {
    for (LevelName level : EnumValues<LevelName>()) {
        const bool known = level != LevelName::RANDOM && level < LevelName::PROTOTYPE7;
        const std::string scene = GameState::GetLevelSceneName(level);
        // Levels outside the known range come back as the farm. RANDOM, for instance, has the
        // scene of the lobby, which leads to no level of its own.
        EXPECT_EQ(LevelSelectController::GetLevelNameEnumFromSceneName(scene), known ? level : LevelName::FARM)
            << scene;
    }
    EXPECT_EQ(LevelSelectController::GetLevelNameEnumFromSceneName("Windmill"), LevelName::FARM);
    EXPECT_EQ(GameState::GetLevelSceneName(LevelName::OLDMANSION), "RicketyHouse");
    EXPECT_EQ(GameState::GetLevelSceneName(LevelName::PROTOTYPE8), "Prototype8");
    EXPECT_EQ(GameState::GetLevelSceneName(LevelName::RANDOM), "TreeHouseLobby");
}

TEST(LevelTableTest, LevelsWithoutSoundsBorrowSome) {
    ExpectedLog warning("Trying to get invalid level");
    EXPECT_EQ(GameState::GetLevelMusString(LevelName::PROTOTYPE3), "MUS_Level_Rooftop");
    EXPECT_EQ(GameState::GetLevelAmbienceString(static_cast<LevelName>(-1)), "SFX_Level_BlankLevel");
    // Both lookups above still return a usable sound, but each leaves a warning.
    EXPECT_EQ(warning.Count(), 2);
}

TEST(LevelTableTest, EveryLevelAndModeHasAName) {
    for (LevelName level : EnumValues<LevelName>()) {
        // Comparing the two truths checks both ways: levels before RANDOM must have a name, and
        // those from RANDOM on must have none.
        EXPECT_EQ(LevelSelectController::GetLocalizedLevelName(level).empty(), level >= LevelName::RANDOM);
    }
    for (GameMode mode : GameState::ModeList) EXPECT_NE(GameState::GetLocalizedGameModeName(mode), "");
}

TEST_F(GameStateTest, TextsAreThoseOfTheRunningVersion) {
    EXPECT_EQ(GameState::GetLocalizationVersionNumber(), GameSettings::GetInstance().VersionNumberProd());
}

}  // namespace
}  // namespace brambleton
