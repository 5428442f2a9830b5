#include "engine/render/art/raster_worker.h"

#include "engine/render/art/image_source.h"

namespace brambleton {

std::future<Raster> RasterWorker::Request(std::shared_ptr<const ImageSource> source, IVec2 size,
                                          std::weak_ptr<const void> wanted) {
    if (!thread.joinable()) thread = std::jthread([this](std::stop_token stop) { Work(stop); });
    std::scoped_lock lock(mutex);
    jobs.emplace_back([source = std::move(source), size, wanted = std::move(wanted)] {
        return Raster(wanted.expired() ? Picture(IVec2(1)) : source->Rasterize(size));
    });
    wake.notify_one();
    return jobs.back().get_future();
}

void RasterWorker::Work(std::stop_token stop) {
    std::unique_lock lock(mutex);
    while (wake.wait(lock, stop, [this] { return !jobs.empty(); }) && !stop.stop_requested()) {
        auto job = std::move(jobs.front());
        jobs.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace brambleton
