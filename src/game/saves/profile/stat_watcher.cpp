#include "engine/scene/objects/component.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {

/// Has the tracker count from the first scene on.
class StatWatcher : public Component {
    void OnStart() override {
        StatTracker::Instance();
        GetObject().KeepAcrossScenes();
    }
};

REGISTER_COMPONENT(StatWatcher);

}  // namespace brambleton
