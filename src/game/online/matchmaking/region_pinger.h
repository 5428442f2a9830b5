#pragma once

#include <memory>

#include "engine/scene/routines/routine.h"

namespace brambleton {

/// Measures every relay region at once and makes the fastest the default.
struct RegionPinger {
    /// Ends when every started ping has answered or waited 5 s of game time, or at once when one fails. A call while
    /// one runs starts no ping and ends with it.
    static Routine PingAllRegions();

private:
    struct Measurement;
    static inline std::shared_ptr<Measurement> currentPingTaskCompletionSource;
};

}  // namespace brambleton
