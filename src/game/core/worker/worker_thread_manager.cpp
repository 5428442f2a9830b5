/*
 * Sends file jobs to a worker thread and runs their completions in a frame task on the main
 * thread. Initialize must come before the first job. The count of unfinished jobs links the two
 * sides: adding a job raises it, and taking a finished one lowers it.
 */
#include "game/core/worker/worker_thread_manager.h"

#include "engine/scene/frame/frame.h"
#include "engine/scene/lifecycle/guard.h"
#include "engine/system/log.h"
#include "game/core/worker/ram_fs_service.h"
#include "game/core/worker/worker_thread.h"

namespace brambleton {

namespace {

constexpr std::chrono::milliseconds RamFSPause{16};

// The stop request is seen between updates, so a stop waits for the current update and pause.
void ServeRamFS(std::stop_token stop) {
    for (; !stop.stop_requested(); std::this_thread::sleep_for(RamFSPause)) RamFSService::Get().WorkerThreadUpdate();
}

}  // namespace

REGISTER_COMPONENT(WorkerThreadManager);
FRAME_TASK(FileJobs, WorkerThreadManager::RunCompletions);

// The order of members matters: the threads are joined before the queue that `fileOpThread` refers
// to is destroyed.
struct WorkerThreadManager::FileWorker {
    JobQueue finishedJobs;
    WorkerThread fileOpThread{"Worker Thread", finishedJobs};
    bool servesRamFS = RamFSService::Get().PlatformUsesRamFS();
    std::jthread ramFSThread;  ///< In lockstep, the frames do its work.
};

WorkerThreadManager::WorkerThreadManager() = default;
WorkerThreadManager::~WorkerThreadManager() = default;

WorkerThreadManager& WorkerThreadManager::Instance() {
    if (!instance) Object::Create("Worker Thread Manager")->Add<WorkerThreadManager>();
    return *instance;
}

void WorkerThreadManager::OnCreate() {
    if (instance) return GetObject().Destroy();
    instance = this;
    GetObject().KeepAcrossScenes();
}

void WorkerThreadManager::OnDestroy() {
    // This joins the threads, and completions not yet fetched go with the queue, hence the count
    // of zero.
    worker.reset();
    unfinishedJobs = 0;
}

void WorkerThreadManager::Initialize() {
    if (worker) return;
    worker = std::make_unique<FileWorker>();
    if (worker->servesRamFS && !lockstep) worker->ramFSThread = std::jthread(ServeRamFS);
    Log::Info("Worker Thread Manager initialized.");
}

void WorkerThreadManager::AddFileOpJob(std::function<void()> runFunc, std::function<void()> onFinish) {
    // The job is dropped here, and its `onFinish` never runs.
    if (!worker) return Log::Error("Warning! Worker Thread Manager not initialized.");
    ++unfinishedJobs;
    worker->fileOpThread.AddJob({std::move(runFunc), std::move(onFinish)});
}

void WorkerThreadManager::RunCompletions() {
    if (instance && instance->worker && instance->worker->servesRamFS) {
        RamFSService& ramFS = RamFSService::Get();
        if (!instance->worker->ramFSThread.joinable()) ramFS.WorkerThreadUpdate();
        ramFS.MainThreadUpdate();
    }
    if (!instance) return;
    // The count is read once, so a job added by a completion waits for a later frame. Without a
    // worker it is zero, and the loop never touches the null pointer.
    for (int remaining = instance->unfinishedJobs; remaining > 0; --remaining) {
        ThreadJob job;
        if (lockstep) {
            // This cannot wait in vain, since the worker passes on failed jobs too.
            instance->worker->finishedJobs.wait_dequeue(job);
        } else if (!instance->worker->finishedJobs.try_dequeue(job)) {
            return;
        }
        // Lowered before the completion runs, so the last one already finds IsIdle() true.
        --instance->unfinishedJobs;
        if (job.onFinish && !Guard(instance, "A file job's completion", job.onFinish)) return;
    }
}

}  // namespace brambleton
