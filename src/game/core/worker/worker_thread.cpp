/*
 * Runs queued jobs in turn on one thread and moves each to the finished queue, where another
 * thread can pick up its `onFinish`.
 */
#include "game/core/worker/worker_thread.h"

#include "engine/system/log.h"

namespace brambleton {

WorkerThread::WorkerThread(std::string name, JobQueue& finishedJobs)
    : name(std::move(name)), finishedJobs(finishedJobs), thread([this] { Work(); }) {}

WorkerThread::~WorkerThread() {
    Stop();
    thread.join();
}

void WorkerThread::Stop() {
    // Set before the empty job is added, so the thread that wakes for it sees the flag and leaves.
    stopping = true;
    AddJob({});  // Wakes an idle thread.
}

void WorkerThread::Work() {
    while (true) {
        ThreadJob job;
        jobQueue.wait_dequeue(job);
        if (stopping) return;
        Run(job);
        finishedJobs.enqueue(std::move(job));
    }
}

// An exception that escaped the thread's function would end the program.
void WorkerThread::Run(const ThreadJob& job) const {
    try {
        if (job.runFunc) job.runFunc();
    } catch (const std::exception& failure) {
        Log::Error("Exception in thread job for thread {}: {}", name, failure.what());
    }
}

}  // namespace brambleton
