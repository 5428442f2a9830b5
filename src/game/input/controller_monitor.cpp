#include "game/input/controller_monitor.h"

#include "game/input/controller.h"
#include "game/input/touch/touch_manager.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/ramfs/ram_fs.h"

namespace brambleton {

REGISTER_COMPONENT(ControllerMonitor);

ControllerMonitor& ControllerMonitor::Instance() {
    if (!instance) Object::Create("ControllerMonitor")->Add<ControllerMonitor>();
    return *instance;
}

void ControllerMonitor::OnCreate() {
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
    mainController = nullptr;
    StatTracker::Instance().OnMainControllerRemoved();
    if (RamFS::PlatformUsesRamFS()) RamFS::AddUnmountOperation({});
}

}  // namespace brambleton
