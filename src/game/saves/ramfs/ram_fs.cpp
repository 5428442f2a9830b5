/*
 * Runs file operations on an in-memory volume in the order they were added and answers on the main
 * thread. The Add methods wrap their work in an action and put it into pendingOperations.
 * WorkerThreadUpdate takes actions from there, works on the volume and posts results to
 * mainThreadActions, from which MainThreadUpdate runs one at a time. Only the worker touches the
 * volume, so it has no lock. After some idle updates, or at an unmount, a changed volume is turned
 * into an image that the main thread writes to disk.
 */
#include "game/saves/ramfs/ram_fs.h"

#include <chrono>
#include <deque>
#include <mutex>

#include "engine/scene/lifecycle/guard.h"
#include "engine/system/files/data_folder.h"
#include "engine/system/files/files.h"
#include "engine/system/files/preferences.h"
#include "engine/system/log.h"
#include "game/core/events/user_message_events.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/input/controller_monitor.h"

namespace brambleton {
namespace {

using Code = FSOperationReturnCode;
using Action = std::function<void()>;

// Bounds the work of one update; what is left waits for the next.
constexpr int OperationsPerUpdate = 8;
// Counts updates without work, so a run of changes leads to one write instead of many.
constexpr int IdleUpdatesBeforeFlush = 9;
constexpr size_t MaxImageSize = std::numeric_limits<int32_t>::max();
constexpr float MessageSeconds = 2;

/// First in, first out, across all the threads that add to it.
class ActionQueue {
public:
    void Add(Action action) {
        const std::lock_guard lock(mutex);
        actions.push_back(std::move(action));
    }

    /// Empty if there is none.
    Action Take() {
        // Only the removal happens under the lock. The caller runs the action afterwards, so an
        // action may itself add to this queue without a deadlock.
        const std::lock_guard lock(mutex);
        if (actions.empty()) return {};
        Action first = std::move(actions.front());
        actions.pop_front();
        return first;
    }

private:
    std::mutex mutex;
    std::deque<Action> actions;
};

ActionQueue pendingOperations;
ActionQueue mainThreadActions;

// The worker's own.
std::optional<RamVolume> volume;
// Updates in a row that found no operation; a single operation sets it back to 0.
int cyclesSinceIdle = 0;

// The main thread's own.
std::string onFlushToDiskMessage;

int64_t TicksNow() {
    using namespace std::chrono;
    using Ticks = duration<int64_t, std::ratio<1, 10'000'000>>;
    // Counts steps of 100 ns since 1 January of year 1, which makes the start of 1970
    // 621355968000000000. The clock is floored to these steps before the subtraction, because
    // nanoseconds over that span would overflow 64 bits.
    return (floor<Ticks>(system_clock::now()) - sys_days(year(1) / 1 / 1)).count();
}

/// Makes its folder if need be.
Files::Path ImageFile() {
    const Files::Path folder = DataFolder::Path() / "ramfs";
    if (!Files::FolderExists(folder)) {
        Log::Info("Creating RamFS folder at {}", folder.string());
        Files::CreateFolder(folder);
    }
    return folder / "snapshots.fs";
}

void WriteImage(const Bytes& image) {
    try {
        Files::Write(ImageFile(), image);
    } catch (const FileError& failure) {
        return Log::Error("Exception while trying to flush RamFS to disk: {}", failure.what());
    }
    const std::string message = std::exchange(onFlushToDiskMessage, {});
    if (message.empty()) return;
    ShowUserMessage(
        {.Text = message, .Duration = MessageSeconds, .Priority = UserMsgPriority::lo, .TiedToCurrentScene = true});
}

// Runs as a file job and not on the worker that owns the volume, so it only queues the mount and
// leaves the volume itself alone.
void MountImageFile() {
    try {
        const Files::Path file = ImageFile();
        if (!std::filesystem::exists(file)) {
            Log::Info("No VFS image found or ran into a load error... Creating new VFS...");
            return RamFS::AddMountOperation(std::nullopt, {});
        }
        Bytes image = Files::ReadBytes(file, MaxImageSize);
        Log::Info("Loading successful -- mounting snapshot VFS image ({} bytes)", image.size());
        RamFS::AddMountOperation(std::move(image), {});
    } catch (const std::runtime_error& failure) {
        // No mount is queued here, so no blank volume takes the place of an image that could not
        // be read.
        Log::Error("Exception while trying to read RamFS from disk: {}", failure.what());
    }
}

void FlushToDisk() {
    // The image is built before dirty is cleared, so if building it throws, the changes still
    // count as unsaved. Later changes set dirty again and lead to another flush.
    Bytes image = volume->GetFSFileAsBytes();
    volume->dirty = false;
    Log::Info("Flushing RamFS to disk...");
    // The bytes move into the action, so the main thread can write them while the worker goes on
    // changing the volume.
    mainThreadActions.Add([image = std::move(image)] { WriteImage(image); });
}

void Unmount() {
    if (volume && volume->dirty) FlushToDisk();
    volume.reset();
}

Code Mount(const std::optional<Bytes>& image) {
    if (volume) Log::Error("RamFS.Mount: A volume is already mounted. Forcing unmount.");
    // Queues the unsaved changes of the old volume for writing. It also means that nothing is
    // mounted if the new image is refused.
    Unmount();

    // Filled apart from the shared volume, so a read that fails midway cannot leave a half-filled
    // one mounted.
    RamVolume mounted;
    if (!image) {
        Log::Info("Created new blank VFS for current user.");
    } else if (const Code code = mounted.ReadFSFile(*image); code != Code::OK) {
        Log::Error("RamFS.Mount: Error reading FS file: {}", EnumName(code));
        return code;
    }
    volume = std::move(mounted);
    return Code::OK;
}

void EnqueueOperation(const char* type, Action operation) {
    Log::Debug("DEBUG: Enqueuing {}", type);
    // The type is kept as a bare pointer until the operation runs, so it has to be a string that
    // lives that long; the callers pass literals.
    pendingOperations.Add([type, operation = std::move(operation)] {
        Log::Debug("DEBUG: {}", type);
        operation();
    });
}

template <class Callback, class... Values>
void Report(const Callback& callback, Values... values) {
    // The action owns its callback and values, since the operation that made them may be gone when
    // the main thread gets to it. An empty callback still takes its turn in the queue.
    mainThreadActions.Add([callback, ... values = std::move(values)] {
        if (callback) callback(values...);
    });
}

/// Queues what needs a mounted volume. `work` fills in the `Values`, if any, that the callback gets after the code.
template <class... Values, class Callback, class Work>
void EnqueueOnVolume(const char* type, std::string complaint, Callback callback, Work work) {
    EnqueueOperation(type, [=, work = std::move(work)]() mutable {
        // The values live here as parameters: the work fills them through references, and Report
        // then moves them on. If no volume is mounted, the callback gets them as they began, such
        // as a count of 0.
        const auto run = [&](Values... values) {
            if (!volume) Log::Error("RamFS.{} -- no filesystem is currently mounted", complaint);
            const Code code = volume ? work(values...) : Code::NoFSMounted;
            Report(callback, code, std::move(values)...);
        };
        run(Values()...);
    });
}

}  // namespace

bool RamFS::PlatformUsesRamFS() {
    return Preferences::GetInt(PreferenceKey) != 0;
}

void RamFS::OnMainUserGameLoaded(Action onFinish) {
    if (!ControllerMonitor::Instance().IsMainControllerSet()) {
        // Nothing is queued in this case, and onFinish does not run.
        return Log::Error("ERROR in RamFS.OnMainUserGameLoaded: Main controller is not set");
    }
    LoadFromDisk(std::move(onFinish));
}

void RamFS::LoadFromDisk(Action onFinish) {
    // The volume that was just unmounted has to reach the disk before the image is read.
    AddRunFuncOperation([onFinish] {
        WorkerThreadManager::Instance().AddFileOpJob([onFinish] {
            // Queues the mount before onFinish goes to the main thread, so operations that
            // onFinish adds come behind it.
            MountImageFile();
            Report(onFinish);
        });
    });
}

void RamFS::AddMountOperation(std::optional<Bytes> image, Finish onFinish) {
    EnqueueOperation("Mount", [image = std::move(image), onFinish] { Report(onFinish, Mount(image)); });
}

void RamFS::AddUnmountOperation(Finish onFinish) {
    EnqueueOperation("Unmount", [onFinish] {
        Unmount();
        Report(onFinish, Code::OK);
    });
}

void RamFS::AddAddFileOperation(std::string path, Bytes blob, Finish onFinish) {
    const std::string complaint = fmt::format("AddFile: Error while adding file: \"{}\"", path);
    // The time is taken when the operation is added, not when the worker gets to it. The lambda is
    // mutable so that the blob can be moved into the volume.
    EnqueueOnVolume("AddFile", complaint, onFinish, [=, blob = std::move(blob), timestamp = TicksNow()]() mutable {
        const Code code = volume->AddFile(path, timestamp, std::move(blob));
        if (code == Code::InvalidPath) Log::Error("RamFS.{} -- path is invalid", complaint);
        if (code == Code::FileAlreadyExists) Log::Error("RamFS.{} -- file already exists", complaint);
        return code;
    });
}

void RamFS::AddDeleteFileOperation(std::string path, Finish onFinish) {
    EnqueueOnVolume("DeleteFile", "DeleteFile: Error while deleting file", onFinish,
                    [=] { return volume->DoDeleteFile(path); });
}

void RamFS::AddFileExistsOperation(std::string filePath, Finish onFinish) {
    EnqueueOnVolume("FileExists", "CheckFileExists: Error while checking file for existence", onFinish,
                    [=] { return volume->FileExists(filePath); });
}

void RamFS::AddReadFileOperation(std::string path, Result<Bytes> onResult) {
    EnqueueOnVolume<Bytes>("ReadFile", "ReadFile: Error while attempting to read file", onResult,
                           [=](Bytes& blob) { return volume->DoReadFile(path, blob); });
}

void RamFS::AddClassifySnapshotOperation(std::string rootFilename, Result<std::string> onResult) {
    EnqueueOnVolume<std::string>("ClassifySnapshot", "ClassifySnapshot: Error while classifying snapshot", onResult,
                                 [=](std::string& suffix) { return volume->ClassifySnapshot(rootFilename, suffix); });
}

void RamFS::AddCountFilesOperation(std::string path, Result<int> onResult) {
    // Without a callback the count would go nowhere, so nothing is queued.
    if (!onResult) return Log::Error("RamFS.CountFiles: No OnResult callback set!");
    const std::string complaint = fmt::format("CountFiles: Error while counting files in: \"{}\"", path);
    EnqueueOnVolume<int>("CountFiles", complaint, onResult, [=](int& count) {
        count = Count(volume->List(path, ""));
        return Code::OK;
    });
}

void RamFS::AddGetExistingFilenamesOperation(std::string path, std::string extensionFilter, bool /*ordered*/,
                                             std::function<void(std::optional<std::vector<std::string>>)> onResult) {
    using Paths = std::vector<std::string>;
    // Turns code and list into one optional: a failure gives nullopt, while a folder without
    // matches gives an empty list.
    const Result<Paths> answer = [=](Code code, const Paths& paths) {
        if (code != Code::OK)
            Log::Error("Could not get existing filenames for path \"{}\" -- {}", path, EnumName(code));
        if (onResult) onResult(code == Code::OK ? std::optional(paths) : std::nullopt);
    };
    EnqueueOnVolume<Paths>("GetExistingFilenames", "GetExistingFilenames: Error while retrieving filenames", answer,
                           [=](Paths& paths) {
                               paths = volume->List(path, extensionFilter);
                               return Code::OK;
                           });
}

void RamFS::AddRunFuncOperation(Action func) {
    EnqueueOperation("RunFunc", [func] { Report(func); });
}

void RamFS::WorkerThreadUpdate() {
    try {
        int done = 0;
        // The count is tested first. In the other order a ninth operation would be taken from the
        // queue and lost.
        for (Action operation; done < OperationsPerUpdate && (operation = pendingOperations.Take()); ++done)
            operation();

        // With 20 operations waiting, three updates run 8, 8 and 4 of them, and the ninth empty
        // update in a row after that flushes a changed volume.
        cyclesSinceIdle = done == 0 ? cyclesSinceIdle + 1 : 0;
        if (cyclesSinceIdle < IdleUpdatesBeforeFlush) return;
        if (volume && volume->dirty) FlushToDisk();
        cyclesSinceIdle = 0;
    } catch (const std::exception& failure) {
        // The operation that threw has already left the queue, so the next update goes on with the
        // one behind it.
        Log::Error("Exception in RAMFS worker thread: {}", failure.what());
    }
}

void RamFS::MainThreadUpdate() {
    if (const Action action = mainThreadActions.Take()) Guard(nullptr, "A RamFS callback", action);
}

}  // namespace brambleton
