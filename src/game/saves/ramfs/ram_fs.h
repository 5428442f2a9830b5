#pragma once

#include <functional>
#include <optional>

#include "game/saves/ramfs/ram_volume.h"

namespace brambleton {

/// Keeps levels, thumbnails and presets in one image file, where the player's preferences ask for that.
///
/// Operations may be added from any thread, and run in order on a worker of their own. Their callbacks, which may be
/// empty, come on the main thread, one in each frame. The image is written once the changes pause.
class RamFS {
public:
    using FSOperationReturnCode = brambleton::FSOperationReturnCode;
    using Finish = std::function<void(FSOperationReturnCode)>;

    template <class Value>
    using Result = std::function<void(FSOperationReturnCode, const Value&)>;

    /// Set to 1 among the preferences, before the game starts.
    static constexpr const char* PreferenceKey = "useRamFS";

    /// Off by default. Main thread only.
    static bool PlatformUsesRamFS();

    /// Mounts the image, or an empty volume if there is none. A damaged or unreadable one is left as it is, with
    /// nothing mounted. Operations that are added from `onFinish` on come after the mount.
    static void OnMainUserGameLoaded(std::function<void()> onFinish);
    static void LoadFromDisk(std::function<void()> onFinish);

    /// Without an image the volume is empty.
    static void AddMountOperation(std::optional<Bytes> image, Finish onFinish);
    static void AddUnmountOperation(Finish onFinish);

    static void AddAddFileOperation(std::string filenameWithPath, Bytes blob, Finish onFinish);
    static void AddDeleteFileOperation(std::string path, Finish onFinish);
    static void AddFileExistsOperation(std::string filePath, Finish onFinish);
    static void AddReadFileOperation(std::string path, Result<Bytes> onResult);
    static void AddClassifySnapshotOperation(std::string rootFilename, Result<std::string> onResult);

    /// These two take a folder with its closing slash. The list has full paths, and is missing after a failure.
    static void AddCountFilesOperation(std::string path, Result<int> onResult);
    static void AddGetExistingFilenamesOperation(std::string path, std::string extensionFilter, bool ordered,
                                                 std::function<void(std::optional<std::vector<std::string>>)> onResult);

    /// Runs `func` on the main thread, after the callbacks of all earlier operations.
    static void AddRunFuncOperation(std::function<void()> func);

    // For the worker manager to call.
    static void WorkerThreadUpdate();
    static void MainThreadUpdate();
};

}  // namespace brambleton
