#include "engine/scene/objects/component.h"
#include "engine/system/log.h"
#include "game/input/controller_monitor.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {

/// Saves the profile when its object is switched off or destroyed, as it is when the game quits.
class SaveGameOnDisable : public Component {
    void OnDisable() override {
        if (!ControllerMonitor::Instance().IsMainControllerSet()) return;
        StatTracker::Instance().SaveGameForAllUsers();
        Log::Info("Saving on disable");
    }
};

REGISTER_COMPONENT(SaveGameOnDisable);

}  // namespace brambleton
