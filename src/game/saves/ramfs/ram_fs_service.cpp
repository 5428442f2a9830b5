#include "game/core/worker/ram_fs_service.h"

#include "game/saves/ramfs/ram_fs.h"

namespace brambleton {
namespace {

/// Hands the file worker of core the in-memory file system of the saves.
class SavesRamFSService : public RamFSService {
public:
    bool PlatformUsesRamFS() const override { return RamFS::PlatformUsesRamFS(); }
    void WorkerThreadUpdate() override { RamFS::WorkerThreadUpdate(); }
    void MainThreadUpdate() override { RamFS::MainThreadUpdate(); }
};

SavesRamFSService service;
[[maybe_unused]] const bool installed = (RamFSService::Install(service), true);

}  // namespace
}  // namespace brambleton
