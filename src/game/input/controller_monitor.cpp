/*
 * Holds a single scene-spanning record of the main controller and announces when it is cleared.
 */
#include "game/input/controller_monitor.h"

#include "game/core/events/game_event_manager.h"
#include "game/input/controller.h"
#include "game/input/main_controller_events.h"
#include "game/input/touch/touch_manager.h"

namespace brambleton {

REGISTER_COMPONENT(ControllerMonitor);

ControllerMonitor& ControllerMonitor::Instance() {
    if (!instance) Object::Create("ControllerMonitor")->Add<ControllerMonitor>();
    // Relies on OnCreate having set instance by the time Add returns.
    return *instance;
}

void ControllerMonitor::OnCreate() {
    // A second copy destroys its own object, and the first stays in charge.
    if (instance) return GetObject().Destroy();
    instance = this;
    GetObject().KeepAcrossScenes();
}

void ControllerMonitor::SetMainMenuController(Controller* controller) {
    mainController = controller;
    TouchManager::OnMainControllerChanged(controller && controller->IsKeyboard());
}

void ControllerMonitor::ClearAllJoinedControllers() {
    if (!mainController) return;
    // Cleared before the event, so listeners already find no main controller.
    mainController = nullptr;
    GameEventManager::SendEvent(MainControllerClearedEvent{});
}

}  // namespace brambleton
