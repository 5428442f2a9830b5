#pragma once

#include "engine/system/pending.h"

namespace brambleton {

/// Watches over the session from start-up to the end of the run.
class LobbyManagerManager {
public:
    static void BeforeLoadingTreehouse() { Pending(); }
};

}  // namespace brambleton
