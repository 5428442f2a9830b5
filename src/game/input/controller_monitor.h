#pragma once

#include "engine/system/pending.h"

namespace brambleton {

/// Knows which controller leads the menus.
class ControllerMonitor {
public:
    static ControllerMonitor& Instance() {
        static ControllerMonitor instance;
        return instance;
    }

    void ClearAllJoinedControllers() { Pending(); }
};

}  // namespace brambleton
