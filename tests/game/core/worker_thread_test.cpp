/*
 * Checks the path of a background job: queued on the main thread, worked on the worker thread,
 * then completed on the main thread during a frame. The manager tests look at order, errors and
 * idleness, while the last one drives a single WorkerThread directly. Completions are seen only
 * after RunFrames.
 */
#include "game/core/worker/worker_thread.h"

#include <future>

#include "game/core/worker/worker_thread_manager.h"
#include "support/expected_log.h"
#include "support/scene_test.h"

namespace brambleton {
namespace {

class WorkerThreadTest : public SceneTest {
protected:
    WorkerThreadTest() { WorkerThreadManager::lockstep = true; }

    WorkerThreadManager& manager = WorkerThreadManager::Instance();
    std::string finished;
};

TEST_F(WorkerThreadTest, JobsRunInOrderOffTheMainThreadAndFinishOnIt) {
    ExpectedLog started("Worker Thread Manager initialized.");
    ExpectedLog failure("Exception in thread job for thread Worker Thread: disk full");
    manager.Initialize();
    // A second call must do nothing, so the start message is counted once.
    manager.Initialize();

    std::string worked;
    const auto mainThread = std::this_thread::get_id();
    for (char job : {'a', 'b', 'c'}) {
        auto work = [&, job] {
            EXPECT_NE(std::this_thread::get_id(), mainThread);
            // A throwing job is logged, but its completion still runs and later jobs go on: "ac"
            // is worked, "abc" finished.
            if (job == 'b') throw std::runtime_error("disk full");
            worked += job;
        };
        manager.AddFileOpJob(work, [&, job] { finished += std::this_thread::get_id() == mainThread ? job : '?'; });
    }
    EXPECT_FALSE(manager.IsIdle());
    RunFrames();
    EXPECT_EQ(worked, "ac");
    EXPECT_EQ(finished, "abc");
    EXPECT_TRUE(manager.IsIdle());
    EXPECT_EQ(started.Count(), 1);
}

TEST_F(WorkerThreadTest, JobBeforeInitialisationIsDropped) {
    ExpectedLog refusal("Worker Thread Manager not initialized");
    manager.AddFileOpJob({}, [&] { finished += 'a'; });
    manager.Initialize();
    RunFrames();
    // The job given too early is not kept for later.
    EXPECT_EQ(finished, "");
}

TEST_F(WorkerThreadTest, FailingCompletionPutsTheRestOffForAFrame) {
    ExpectedLog failure("jammed");
    manager.Initialize();
    manager.AddFileOpJob({}, [] { throw std::runtime_error("jammed"); });
    manager.AddFileOpJob({}, [&] { finished += 'b'; });
    RunFrames();
    EXPECT_EQ(finished, "");
    RunFrames();
    EXPECT_EQ(finished, "b");
}

TEST_F(WorkerThreadTest, StoppingLetsTheRunningJobEndAndDropsTheQueued) {
    // Declared before the thread that uses it, so it outlives that thread.
    JobQueue done;
    std::string worked;
    std::promise<void> running, stopped;
    {
        WorkerThread thread("Test", done);
        thread.AddJob({[&] {
            running.set_value();
            stopped.get_future().wait();
            worked += 'a';
        }});
        thread.AddJob({[&] { worked += 'b'; }});
        // Waits until the first job has really begun; otherwise Stop could drop it too.
        running.get_future().wait();
        // Stop must return without waiting for the running job, which is released only by the next
        // statement.
        thread.Stop();
        stopped.set_value();
    }
    EXPECT_EQ(worked, "a");
}

}  // namespace
}  // namespace brambleton
