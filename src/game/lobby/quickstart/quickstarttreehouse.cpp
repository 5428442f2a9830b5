/*
 * Takes the game from the title into the treehouse with nobody at the controls, through a routine
 * that `OnUpdate` steps. Started from the command line, it shares one object with a `quicklevel`,
 * and the two routines run side by side. This one joins the keyboard, starts the game from the
 * tablet's home screen and asks the host for the mode; the other waits for that treehouse and that
 * mode before it picks animals and launches.
 */
#include "game/lobby/quickstart/quickstarttreehouse.h"

#include "engine/net/net.h"
#include "engine/scene/objects/object.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/keyboard_input.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/main_menu_control.h"
#include "game/lobby/quickstart/quicklevel.h"
#include "game/net/messages/rule_messages.h"
#include "game/platform/launch.h"
#include "game/tablet/screens/tablet_main_menu_home.h"

namespace brambleton {

REGISTER_COMPONENT(quickstarttreehouse);

void quickstarttreehouse::Describe(Fields& fields) {
    fields.Optional("startNow", startNow);
}

void quickstarttreehouse::StartFromCommandLine() {
    const std::optional<LevelName> target = TakeLaunchLevel();
    if (!target) return;
    const LaunchOptions& launch = LaunchedWith();

    // Both routines still have work to do in the treehouse, so their object has to survive the
    // scene change from the title.
    const Ref<Object> holder = Object::Create("Quick Start");
    holder->KeepAcrossScenes();
    holder->Add<quickstarttreehouse>()->startNow = true;
    const Ref<quicklevel> level = holder->Add<quicklevel>();
    level->targetLevel = *target;
    level->animalsToSelect = launch.animals;
    level->gameMode = QuickStartMode(launch);
    level->startNow = true;
}

void quickstarttreehouse::OnUpdate() {
    if (perform) {
        // A finished routine is swapped for an empty one, so that `perform` tests false again. A
        // `startNow` set during a run is not read until then, and starts another run afterwards.
        if (!perform.Step()) perform = Routine();
    } else if (startNow) {
        startNow = false;
        perform = Perform();
    }
}

Routine quickstarttreehouse::Perform() {
    co_await NextFrame();
    Log::Info("Finding rule pick cursor...");
    while (!Scene::Find<MainMenuControl>()) co_await NextFrame();
    const Ref<MainMenuControl> menu = Scene::Find<MainMenuControl>();
    if (!menu->Started) menu->JoinControllerToMainMenu(*GameState::GetInstance().Keyboard, true);
    while (!Scene::Find<PickCursor>()) co_await NextFrame();
    const Ref<PickCursor> cursor = Scene::Find<PickCursor>();

    while (!Scene::Find<TabletMainMenuHome>(Inactive::Include)) co_await NextFrame();
    Log::Info("Pressing start button...");
    // The search takes in inactive objects, as the wait above does, so the home screen is found
    // even while it is hidden.
    Scene::Find<TabletMainMenuHome>(Inactive::Include)->OnClickStartGame(cursor.Get());

    // The treehouse opens in free play; the quick level waits for its mode, asked for as the mode button would.
    const Ref<quicklevel> level = GetObject().Find<quicklevel>();
    // Without a `quicklevel` on the same object the run ends here, and no mode is asked for.
    if (!level) co_return;
    while (!LevelSelectController::lastInstance || !LevelSelectController::lastInstance->HostHasLoaded())
        co_await NextFrame();
    // The mode is asked of the host, not written into the settings here. `quicklevel` moves on
    // once `GameSettings` reports the same `gameMode`.
    MsgSwitchToMode mode;
    mode.toMode = level->gameMode;
    Net::SendToHost(mode);
}

}  // namespace brambleton
