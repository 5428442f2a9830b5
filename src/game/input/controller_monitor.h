#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class Controller;

/// Knows the main controller: the first to join the main menu, whose user's save is the one that is loaded.
class ControllerMonitor : public Component {
public:
    /// Makes it on first use. It outlasts scenes.
    static ControllerMonitor& Instance();

    /// To be called in the frame of the join, while it can still be told whether a finger did it.
    void SetMainMenuController(Controller* controller);

    /// Also lets go of the main user's save.
    void ClearAllJoinedControllers();

    bool IsMainControllerSet() const { return mainController; }
    bool IsMainController(const Controller* controller) const {
        return controller && controller == mainController.Get();
    }

private:
    void OnCreate() override;

    static inline Ref<ControllerMonitor> instance;

    Ref<Controller> mainController;
};

}  // namespace brambleton
