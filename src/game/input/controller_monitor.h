#pragma once

#include "engine/system/pending.h"
#include "game/input/controller.h"

namespace brambleton {

/// Knows which controller leads the menus.
class ControllerMonitor {
public:
    static ControllerMonitor& Instance() {
        static ControllerMonitor instance;
        return instance;
    }

    void SetMainMenuController(Controller* controller) {
        Pending();
        mainController = controller;
    }
    bool IsMainControllerSet() const { return mainController; }
    bool IsMainController(const Controller* controller) const {
        return controller && controller == mainController.Get();
    }
    void ClearAllJoinedControllers() { Pending(); }

private:
    Ref<Controller> mainController;
};

}  // namespace brambleton
