#pragma once

#include <concurrentqueue/blockingconcurrentqueue.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace brambleton {

/// Either part may be empty.
struct ThreadJob {
    std::function<void()> runFunc;   ///< For the worker thread.
    std::function<void()> onFinish;  ///< For the main thread.
};

/// First in, first out, as long as only one thread adds.
using JobQueue = moodycamel::BlockingConcurrentQueue<ThreadJob>;

/// A thread that runs jobs one after another and passes each on when it is over, failed or not.
class WorkerThread {
public:
    WorkerThread(std::string name, JobQueue& finishedJobs);

    /// Stops, and waits for the running job.
    ~WorkerThread();

    void AddJob(ThreadJob job) { jobQueue.enqueue(std::move(job)); }

    /// Lets the running job end and drops those still queued.
    void Stop();

private:
    void Work();
    void Run(const ThreadJob& job) const;

    std::string name;
    JobQueue& finishedJobs;
    JobQueue jobQueue;
    std::atomic<bool> stopping = false;
    std::thread thread;
};

}  // namespace brambleton
