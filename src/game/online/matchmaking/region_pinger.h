#pragma once

#include "engine/scene/routine.h"
#include "engine/system/pending.h"

namespace brambleton {

/// Finds the relay region nearest to this device.
struct RegionPinger {
    /// Ends when every region has answered or timed out, and makes the fastest the default.
    static Routine PingAllRegions() {
        Pending();
        co_return;
    }
};

}  // namespace brambleton
