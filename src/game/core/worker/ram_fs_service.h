#pragma once

#include "game/core/util/installed.h"

namespace brambleton {

/// The file system in memory that some platforms keep the saves in. While the platform uses it, the file worker
/// serves it: its worker's share on a thread of its own, or in the frame in lockstep, and its main thread's share in
/// every frame. The saves install it.
class RamFSService : public Installed<RamFSService> {
public:
    virtual bool PlatformUsesRamFS() const = 0;
    virtual void WorkerThreadUpdate() = 0;
    virtual void MainThreadUpdate() = 0;

protected:
    ~RamFSService() = default;
};

}  // namespace brambleton
