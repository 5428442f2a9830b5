/*
 * Runs rasterising jobs one at a time, in the order they were queued, on a thread that starts with
 * the first request. Each request wraps its work in a packaged task, so its result or exception
 * reaches the caller through the future. `Work` takes jobs from the queue that `mutex` guards, and
 * a job tests `wanted` when it begins, not when it is queued.
 */
#include "engine/render/art/raster_worker.h"

#include "engine/render/art/image_source.h"

namespace brambleton {

template <typename Result>
std::future<Result> RasterWorker::Queue(std::packaged_task<Result()> task) {
    // Tested before the lock is taken, so two threads must not make requests at once.
    if (!thread.joinable()) thread = std::jthread([this](std::stop_token stop) { Work(stop); });
    std::future<Result> result = task.get_future();
    std::scoped_lock lock(mutex);
    // A packaged task can only be moved, which `std::function` does not accept, so an outer one
    // hides the result type.
    jobs.emplace_back([task = std::move(task)]() mutable { task(); });
    wake.notify_one();
    return result;
}

std::future<Raster> RasterWorker::Request(std::shared_ptr<const ImageSource> source, IVec2 size,
                                          std::weak_ptr<const void> wanted) {
    return Queue(std::packaged_task<Raster()>([source = std::move(source), size, wanted = std::move(wanted)] {
        // One pixel rather than none, because the padding needs an edge pixel to repeat.
        return Raster(wanted.expired() ? Picture(IVec2(1)) : source->Rasterize(size));
    }));
}

std::future<bool> RasterWorker::RequestGather(std::shared_ptr<RasterInBands> raster,
                                              std::shared_ptr<const ImageSource> source,
                                              std::weak_ptr<const void> wanted) {
    return Queue(std::packaged_task<bool()>(
        [raster = std::move(raster), source = std::move(source), wanted = std::move(wanted)] {
            if (wanted.expired()) return false;
            raster->Gather(*source);
            return true;
        }));
}

std::future<RasterInBands::Band> RasterWorker::RequestBand(std::shared_ptr<RasterInBands> raster,
                                                           std::shared_ptr<const ImageSource> source, int index,
                                                           std::weak_ptr<const void> wanted) {
    return Queue(std::packaged_task<RasterInBands::Band()>(
        [raster = std::move(raster), source = std::move(source), index, wanted = std::move(wanted)] {
            return wanted.expired() ? RasterInBands::Band{} : raster->Make(*source, index);
        }));
}

void RasterWorker::Work(std::stop_token stop) {
    std::unique_lock lock(mutex);
    // A stop also ends the wait while jobs are left, and the second test then leaves them undone.
    while (wake.wait(lock, stop, [this] { return !jobs.empty(); }) && !stop.stop_requested()) {
        auto job = std::move(jobs.front());
        jobs.pop_front();
        // Unlocked while the job runs, so that callers can queue more without waiting for it.
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace brambleton
