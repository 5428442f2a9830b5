/*
 * Checks when the title screen accepts a press and hands the menu to the controller that made it.
 * The real game is booted to its main menu, and keys or pad buttons are tapped at chosen moments:
 * during the splashes, after them, just after a return to the prompt, and while automatic hosting
 * is set. Started on the menu control tells whether a press was taken, and the controller monitor
 * tells whose it was. Timing matters throughout, so the waits between presses are part of what is
 * tested.
 */
#include "game/lobby/main_menu_control.h"

#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/input/controller.h"
#include "game/input/controller_monitor.h"
#include "game/input/keyboard_input.h"
#include "game/menus/elements/splashes/canvas_splash.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

/// The real game from the boot to its title, where the first controller to press Start or Accept gets the tablet.
class MainMenuControlTest : public Playtest {
protected:
    // A failed ASSERT here also keeps the test body from running, so the tests can use control
    // without checking it.
    void SetUp() override {
        Boot();
        ASSERT_TRUE(WaitForScene("MainMenu"));
        RunFrames(1);
        control = Scene::Find<MainMenuControl>();
        ASSERT_TRUE(control);
    }

    // Every state other than HIDE counts as showing, so a splash that is still on its way out does
    // too.
    static bool SplashesShowing() {
        const Ref<Object> splashes = Scene::FindPath("Main Menu/Splashes");
        return splashes->Find<CanvasSplash>()->State() != UISplashScreen::STATE::HIDE;
    }

    static std::string Prompt() { return Scene::FindPath("Main Menu/Title Screen/Prompt/Text")->Find<Label>()->Text(); }

    Ref<MainMenuControl> control;
};

TEST_F(MainMenuControlTest, APressDuringTheSplashesSkipsThemAndTheNextPressJoins) {
    ASSERT_TRUE(SplashesShowing());
    Screenshot("main_menu_splash");
    Tap(KeyCode::Space);
    RunFrames(12);
    EXPECT_FALSE(SplashesShowing());
    EXPECT_FALSE(control->Started) << "the press that skips the splashes opens nothing";

    RunSeconds(1.1);
    EXPECT_EQ(Prompt(), "Press Start or Space to play");
    Tap(KeyCode::Space);
    RunSeconds(0.5);
    EXPECT_TRUE(control->Started);
    EXPECT_TRUE(GameSettings::GetInstance().SplashScreenOnce);
    EXPECT_TRUE(ControllerMonitor::Instance().IsMainController(GameState::GetInstance().Keyboard.Get()));
}

TEST_F(MainMenuControlTest, ThePromptWaitsUntilTheSplashesAreOverAndAPadJoins) {
    // The pad is plugged in before any press, and being the newest controller it is the one read
    // from the back of Controllers below.
    VirtualPad& pad = PlugPad();
    ASSERT_TRUE(WaitUntil([] { return !SplashesShowing(); }, 3));
    RunSeconds(0.5);
    for (const auto& [width, height] : {std::pair{1280, 720}, {1920, 1080}, {1024, 768}}) {
        Screen::SetSize({width, height});
        RunFrames(2);
        Screenshot(fmt::format("main_menu_title_{}x{}", width, height));
    }
    // The loop ends at 1024x768, so the size is put back before the last screenshot is taken.
    Screen::SetSize({1280, 720});

    pad.Tap(PadButton::Start);
    RunSeconds(0.5);
    ASSERT_TRUE(control->Started);
    EXPECT_TRUE(ControllerMonitor::Instance().IsMainController(GameState::GetInstance().Controllers.back().Get()));
    Screenshot("main_menu_pad_joined");
}

TEST_F(MainMenuControlTest, ReturningToThePromptClearsThePlayersAndIgnoresAPressForASecond) {
    ASSERT_TRUE(WaitUntil([] { return !SplashesShowing(); }, 3));
    RunSeconds(1);
    Tap(KeyCode::Space);
    RunSeconds(0.5);
    ASSERT_TRUE(control->Started);

    // Sends the return to the prompt as an event instead of walking through the menus, and the two
    // frames let it take effect.
    GameEventManager::SendEvent(PlayerInGameRuleEvent(false, 0, true));
    RunFrames(2);
    EXPECT_FALSE(control->Started);
    EXPECT_TRUE(PlayerManager::GetInstance().SeatedPlayers().empty());
    Tap(KeyCode::Space);
    // Four frames keep the check well inside the second in which presses are ignored. The 1.1
    // seconds that follow carry the next press past it.
    RunFrames(4);
    EXPECT_FALSE(control->Started) << "a press within a second of the return is not taken";
    RunSeconds(1.1);
    Tap(KeyCode::Space);
    RunSeconds(0.3);
    EXPECT_TRUE(control->Started);
}

TEST_F(MainMenuControlTest, NoPressOpensTheTabletWhileAGameIsBeingHostedOrJoinedByItself) {
    ASSERT_TRUE(WaitUntil([] { return !SplashesShowing(); }, 3));
    RunSeconds(1.1);
    // Only the flag is set and no hosting is begun, so Started can stay false only because the
    // title refuses the press.
    GameState::GetInstance().autoStartHosting = true;
    RunFrames(2);
    Tap(KeyCode::Space);
    RunSeconds(0.3);
    EXPECT_FALSE(control->Started);

    // Reports the failure directly, with no real attempt to join. The wait after it gives the
    // title time to take presses again.
    control->OnAutoJoinFailed();
    RunSeconds(1.1);
    Tap(KeyCode::Space);
    RunSeconds(0.3);
    EXPECT_TRUE(control->Started) << "once it has failed the title takes presses again";
}

}  // namespace
}  // namespace brambleton
