#pragma once

#include <functional>
#include <memory>

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Keeps slow file work off the main thread.
class WorkerThreadManager : public Component {
public:
    WorkerThreadManager();
    ~WorkerThreadManager() override;

    /// Makes it on first use.
    static WorkerThreadManager& Instance();

    /// Starts the file worker. Later calls do nothing.
    void Initialize();

    /// `runFunc` runs on the worker, after all earlier jobs, and must leave the scene and the event bus alone.
    /// `onFinish` runs on the main thread at the start of a later frame, also if the work threw. Either may be empty.
    /// Jobs still queued when the game quits are dropped. Main thread only.
    void AddFileOpJob(std::function<void()> runFunc, std::function<void()> onFinish = {});

    /// Whether every job has had its completion.
    bool IsIdle() const { return unfinishedJobs == 0; }

    /// The frame's task.
    static void RunCompletions();

    /// Has each frame wait for the jobs of the one before, so that a run on a virtual clock repeats.
    static inline bool lockstep = false;

private:
    struct FileWorker;

    void OnCreate() override;
    void OnDestroy() override;

    static inline Ref<WorkerThreadManager> instance;

    std::unique_ptr<FileWorker> worker;
    int unfinishedJobs = 0;
};

}  // namespace brambleton
