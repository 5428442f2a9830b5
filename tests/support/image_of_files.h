#pragma once

#include <chrono>
#include <thread>

#include "engine/scene/frame/frame.h"
#include "engine/system/files/preferences.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/saves/ramfs/ram_fs.h"

namespace brambleton {

/// Keeps the test's levels, thumbnails and presets in one image file, as a platform that asks for it does. A volume
/// stays mounted for the process, so at the end of the test it is unmounted, and written out, while the test's data
/// folder is still there: the next test would otherwise find it mounted, or have it written into its own folder. A
/// member of an engine test, which therefore lasts until the engine's frames have run the unmount.
class ImageOfFiles {
public:
    explicit ImageOfFiles(bool on = true) { Preferences::SetInt(RamFS::PreferenceKey, on); }

    ~ImageOfFiles() {
        using Clock = std::chrono::steady_clock;
        bool unmounted = false;
        RamFS::AddUnmountOperation([&](auto) { unmounted = true; });
        for (const auto deadline = Clock::now() + std::chrono::seconds(10);
             Clock::now() < deadline && !(unmounted && WorkerThreadManager::Instance().IsIdle());) {
            Frame::Run(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Preferences::SetInt(RamFS::PreferenceKey, 0);
    }

    ImageOfFiles(const ImageOfFiles&) = delete;
    ImageOfFiles& operator=(const ImageOfFiles&) = delete;
};

}  // namespace brambleton
